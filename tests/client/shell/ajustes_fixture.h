// What the tests of the two settings windows share: fresh databases, the
// stored settings read and written through the data server, and the controls
// of a window found by name.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "automation/object.h"
#include "client/ground/globales_limpios.h"
#include "client/ventanas_util.h"
#include "forms/dialogs.h"
#include "ground/centrada.h"
#include "ground/servidor.h"
#include "shell/cactonline.h"
#include "support/testsupport.h"

inline automation::ObjectPtr DatosUsuario() { return ObjetoServidor(ClaseServidor::DatosGeneral); }

inline void Click(const QWidget& ventana, const char* nombre) {
  if (QWidget* w = Control(ventana, nombre)) QTest::mouseClick(w, Qt::LeftButton);
}

class AjustesTest : public testing::Test {
 protected:
  void SetUp() override { UsarTablas(tablas_); }

  // The settings stored and loaded as the start-up loads them.
  void Guardar(int16_t actOnline, const char* idioma) {
    DatosUsuario()->call("GuardarActOnline", automation::Variant(actOnline));
    DatosUsuario()->call("CambiarIdioma", automation::Variant(idioma));
    gEntrada().LeerIdioma();
    gActOnline().LeerActOnline();
    UsarIdioma(gEntrada().IDI() == u"E" ? 10000 : 0);
  }

  GlobalesLimpios globales_;
  testsupport::Tablas tablas_;
  forms::ScriptedResponder responder_;
};
