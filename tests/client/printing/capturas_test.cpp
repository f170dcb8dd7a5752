// Pictures to look at, written only when ZELVAR_CAPTURAS names a folder: the
// bitmaps of the printed forms, enlarged four times on one sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "shell/imagenesimpresion.h"

namespace {

QString CarpetaDeCapturas() { return qEnvironmentVariable("ZELVAR_CAPTURAS"); }

TEST(Capturas, PicturesOfThePrintedForms) {
  const QString carpeta = CarpetaDeCapturas();
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS not set";
  QDir().mkpath(carpeta);
  // All thirteen side by side on one sheet.
  constexpr int kAumento = 4;
  constexpr int kHueco = 12;
  int ancho = kHueco, alto = 0;
  for (const ImagenImpresa& i : ImagenesImpresas()) {
    ancho += i.tamano.width() * kAumento + kHueco;
    alto = std::max(alto, i.tamano.height() * kAumento);
  }
  QImage hoja(ancho, alto + 2 * kHueco, QImage::Format_RGB32);
  hoja.fill(QColor(90, 120, 160));
  {
    QPainter p(&hoja);
    int x = kHueco;
    for (const ImagenImpresa& i : ImagenesImpresas()) {
      const QImage imagen = ImagenImpresion(QLatin1String(i.nombre)).toImage();
      p.drawImage(x, kHueco, imagen.scaled(imagen.size() * kAumento));
      x += imagen.width() * kAumento + kHueco;
    }
  }
  EXPECT_TRUE(hoja.save(QDir(carpeta).filePath(QStringLiteral("imagenes-impresas.png"))));
}

}  // namespace
