// The address opener of the dialog seam: what the scripted responder records
// and answers, and that the responder it replaced answers again afterwards.
#include <gtest/gtest.h>

#include <QUrl>

#include "forms/dialogs.h"

namespace forms {
namespace {

TEST(OpenUrl, ScriptedResponderRecordsEachAddressAndAnswersFromTheQueue) {
  ScriptedResponder responder;
  responder.queueUrlAnswer(false);
  const QUrl first(QStringLiteral("https://asistencia.example.org/a?idioma=c"));
  const QUrl second(QStringLiteral("http://asistencia.example.org/b"));
  const QUrl third(QStringLiteral("https://asistencia.example.org/c"));
  EXPECT_FALSE(OpenUrl(first));
  // Nothing queued: the address counts as opened.
  EXPECT_TRUE(OpenUrl(second));
  EXPECT_TRUE(OpenUrl(third));
  EXPECT_EQ(responder.urls(), (QList<QUrl>{first, second, third}));
  // Opening an address asks nothing else of the user.
  EXPECT_TRUE(responder.boxes().isEmpty());
  EXPECT_TRUE(responder.fileRequests().isEmpty());
}

TEST(OpenUrl, AnInnerResponderAnswersOnlyForItsLifetime) {
  ScriptedResponder outer;
  const QUrl before(QStringLiteral("https://example.org/before"));
  const QUrl inside(QStringLiteral("https://example.org/inside"));
  const QUrl after(QStringLiteral("https://example.org/after"));
  EXPECT_TRUE(OpenUrl(before));
  {
    ScriptedResponder inner;
    inner.queueUrlAnswer(false);
    EXPECT_FALSE(OpenUrl(inside));
    EXPECT_EQ(inner.urls(), QList<QUrl>{inside});
  }
  EXPECT_TRUE(OpenUrl(after));
  EXPECT_EQ(outer.urls(), (QList<QUrl>{before, after}));
}

}  // namespace
}  // namespace forms
