// What the tests of the printed pages share: the client's globals put back,
// the databases in a temporary folder, a recording printer as the only
// printer, and readers of what it recorded.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "client/ground/globales_limpios.h"
#include "declarants/cdecdatos.h"
#include "forms/dialogs.h"
#include "forms/printers.h"
#include "printing/imprimir.h"
#include "support/testsupport.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The typeface of the forms' printed texts.
inline constexpr const char* kTimes = "Times New Roman";

class ImpresionTest : public testing::Test {
 protected:
  ImpresionTest() : impresora_(std::make_shared<forms::RecordingPrinter>()), impresoras_({impresora_}) {
    testsupport::UseBuiltLibraries();
    UsarTablas(tablas_);
  }

  // Draws with `dibujar` on a page of its own and returns that document
  // (empty when nothing was drawn, and so nothing sent).
  template <class F>
  forms::PrintedDocument Pagina(F dibujar) {
    const qsizetype antes = Documentos().size();
    {
      PaginaImpresa pagina;
      dibujar();
      pagina.Terminar();
    }
    return Documentos().size() > antes ? Documentos().last() : forms::PrintedDocument{};
  }

  // The documents the printer has been sent.
  const QList<forms::PrintedDocument>& Documentos() const { return impresora_->documents(); }

  // Every text of the document with exactly this content.
  static QList<forms::PageOperation> Textos(const forms::PrintedDocument& d, const QString& texto) {
    QList<forms::PageOperation> encontrados;
    for (const forms::PageOperation& op : d.operations)
      if (op.kind == forms::PageOperation::Text && op.text == texto) encontrados << op;
    return encontrados;
  }

  // What one block draws, counted by kind of operation.
  struct CuentasBloque {
    const char* bloque;
    std::function<void()> dibujar;
    int lineas, recuadros, textos, imagenes;
  };
  void ComprobarCuentas(std::initializer_list<CuentasBloque> bloques) {
    for (const CuentasBloque& b : bloques) {
      SCOPED_TRACE(b.bloque);
      impresora_->clear();
      const forms::PrintedDocument d = Pagina(b.dibujar);
      EXPECT_EQ(Cuantas(d, forms::PageOperation::Line), b.lineas);
      EXPECT_EQ(Cuantas(d, forms::PageOperation::Rectangle), b.recuadros);
      EXPECT_EQ(Cuantas(d, forms::PageOperation::Text), b.textos);
      EXPECT_EQ(Cuantas(d, forms::PageOperation::Picture), b.imagenes);
    }
  }

  // The number of operations of a kind.
  static int Cuantas(const forms::PrintedDocument& d, forms::PageOperation::Kind tipo) {
    int n = 0;
    for (const forms::PageOperation& op : d.operations) n += op.kind == tipo ? 1 : 0;
    return n;
  }

  GlobalesLimpios globales_;
  testsupport::Tablas tablas_;
  forms::ScriptedResponder respuestas_;
  std::shared_ptr<forms::RecordingPrinter> impresora_;
  forms::ScopedPrinters impresoras_;
};

// A declarant outside the home province with every printed cell filled.
inline void DeclaranteDeEjemplo() {
  cDecDatos& d = gDecDatos();
  d.DNI = QStringLiteral("12345678Z");
  d.NOMBRE = QStringLiteral("ASEGURADORA DEL NORTE S.A.");
  d.TELEFONO = QStringLiteral("943123456");
  d.DOMICILIO = QStringLiteral("MAYOR");
  d.NUMERO = 12;
  d.PISO = QStringLiteral("3º");
  d.CODPROV = QStringLiteral("48");
  d.NOMMUN = QStringLiteral("GETXO");
  d.CODMUN = QString();
  d.CODPOS = QStringLiteral("48990");
}

// How a text is placed by the printing module.
enum class Colocacion {
  Texto,     // left edge at x, top at y - 0.35 of its height
  Centrado,  // centred in [x, x + w], top at y
  Derecha,   // right edge at x, top at y
};

// Where a text must stand and in which font.
struct Ancla {
  const char* texto;
  Colocacion colocacion;
  float x;
  float y;
  float w;  // Centrado only
  const char* cara;
  float puntos;
  bool negrita;
  bool cursiva;
};

// Checks that the document holds the text exactly once at its place, in its
// font; within 0.001 mm.
inline void ComprobarAncla(const forms::PrintedDocument& d, const Ancla& a) {
  SCOPED_TRACE(a.texto);
  QList<forms::PageOperation> encontrados;
  for (const forms::PageOperation& op : d.operations)
    if (op.kind == forms::PageOperation::Text && op.text == QString::fromUtf8(a.texto)) encontrados << op;
  ASSERT_EQ(encontrados.size(), 1);
  const forms::PageOperation& op = encontrados[0];
  EXPECT_EQ(op.font.name.toStdString(), a.cara);
  EXPECT_FLOAT_EQ(op.font.size, a.puntos);
  EXPECT_EQ(op.font.bold, a.negrita);
  EXPECT_EQ(op.font.italic, a.cursiva);
  constexpr double kTolerancia = 0.001;
  switch (a.colocacion) {
    case Colocacion::Texto:
      EXPECT_NEAR(op.x1, a.x, kTolerancia);
      EXPECT_NEAR(op.y1, a.y - 0.35 * op.extent.height, kTolerancia);
      break;
    case Colocacion::Centrado:
      EXPECT_NEAR((op.x1 + op.x2) / 2, a.x + a.w / 2, kTolerancia);
      EXPECT_NEAR(op.y1, a.y, kTolerancia);
      break;
    case Colocacion::Derecha:
      EXPECT_NEAR(op.x2, a.x, kTolerancia);
      EXPECT_NEAR(op.y1, a.y, kTolerancia);
      break;
  }
}
