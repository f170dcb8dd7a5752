// A small HTTP server on 127.0.0.1 for tests of the client's downloads. It
// runs in the test's own thread: it answers while the code under test runs an
// event loop. Every request target it received is recorded.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace testsupport {

class HttpServer {
 public:
  enum class Mode {
    Answer,  // answers every request with the status and body set
    Silent,  // accepts the connection and never answers
  };

  // Listens on a free port of 127.0.0.1.
  HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void answer(int status, const QByteArray& body) {
    mode_ = Mode::Answer;
    status_ = status;
    body_ = body;
  }
  void stayQuiet() { mode_ = Mode::Silent; }

  quint16 port() const { return server_.serverPort(); }
  // http://127.0.0.1:<port><path>
  QString url(const QString& path) const;
  // The request targets received ("/path?query" as sent), in order.
  const QStringList& targets() const { return targets_; }

  // A port on 127.0.0.1 on which nothing listens.
  static quint16 ClosedPort();

 private:
  void accept();

  QTcpServer server_;
  Mode mode_ = Mode::Answer;
  int status_ = 200;
  QByteArray body_;
  QStringList targets_;
};

}  // namespace testsupport
