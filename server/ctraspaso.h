// The hook through which the client asks at every start for the data of an
// older database to be carried over. This version has nothing to carry over.
#pragma once

#include "automation/object.h"

class cTraspaso : public automation::Object {
 public:
  cTraspaso();

  bool Traspaso() const { return false; }

 private:
  // Kept as given; this version reads none of them.
  std::string mdblec_, mdbmod_, mdbPath_;
};
