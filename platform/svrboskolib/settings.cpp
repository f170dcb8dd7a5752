#include "settings.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace bosko {

namespace {

struct PageAddress {
  Page page;
  const char* spanishKey;
  const char* basqueKey;
  const char* spanish;
  const char* basque;
};

// Placeholders on a reserved domain until the treasury gives its addresses.
constexpr PageAddress kAddresses[] = {
    {Page::Assistance, "AyudaCastellano", "AyudaEuskera", "https://asistencia.example.org/zelvar/?idioma=c",
     "https://asistencia.example.org/zelvar/?idioma=e"},
    {Page::Service, "ServicioCastellano", "ServicioEuskera",
     "https://asistencia.example.org/zelvar/servicio.html?idioma=c",
     "https://asistencia.example.org/zelvar/servicio.html?idioma=e"},
};

}  // namespace

QString ProgramFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ProgramFolder), &info) != 0 && info.dli_fname != nullptr)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  return QDir::currentPath();
}

QString DefaultTablesFolder() { return QDir(ProgramFolder()).filePath(QStringLiteral("Tablas")); }

QString DefaultBackupsFolder() { return QDir(ProgramFolder()).filePath(QStringLiteral("backups")); }

QString SettingsFile() { return QDir(ProgramFolder()).filePath(QStringLiteral("SvrBoskoLib.ini")); }

QString AssistanceAddress(Page page, int16_t idioma) {
  for (const PageAddress& a : kAddresses) {
    if (a.page != page) continue;
    const bool basque = idioma != 0;
    // Read afresh on each call: the file may be edited while the program runs.
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Asistencia"));
    const QString key = QString::fromLatin1(basque ? a.basqueKey : a.spanishKey);
    const QVariant value = settings.value(key, QString::fromLatin1(basque ? a.basque : a.spanish));
    // An unquoted value with commas reads as a list; an address keeps them.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',').trimmed();
    return value.toString().trimmed();
  }
  return QString();
}

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace bosko
