/*
 * Registers cTraspaso under its automation name with three path properties that can only be set
 * and a Traspaso method, which passes on the header's constant false.
 */
#include "ctraspaso.h"

using automation::Args;
using automation::Variant;

cTraspaso::cTraspaso() : Object("SvrZelv.cTraspaso") {
  property("mdblec", nullptr, [this](const Variant& v) { mdblec_ = v.toString(); });
  property("mdbmod", nullptr, [this](const Variant& v) { mdbmod_ = v.toString(); });
  property("mdbPath", nullptr, [this](const Variant& v) { mdbPath_ = v.toString(); });
  method("Traspaso", [this](Args) { return Variant(Traspaso()); });
}
