/*
 * Serves canned HTTP answers for tests on a local port. The constructor listens and hooks new
 * connections to accept. Each socket collects its request until the blank line that ends the
 * headers, records the target, and then either writes the configured status and body and closes,
 * or stays silent.
 */
#include "httpserver_test_util.h"

#include <QTcpSocket>
#include <stdexcept>

namespace testsupport {

namespace {

// The reason phrase for the statuses tests use; any other code gets the generic word "Status".
QByteArray Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

HttpServer::HttpServer() {
  // Port 0 lets the system pick a free port. The connection uses server_ as context, so it ends
  // with the server.
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the test server cannot listen");
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

QString HttpServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

// Binds a free port and closes it at once, so nothing listens on the number returned.
quint16 HttpServer::ClosedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free port");
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// Drains every pending connection, since one newConnection signal can stand for several.
void HttpServer::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // Owned by the listening server, closed with it.
    socket->setParent(&server_);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // Data can arrive in pieces, so it gathers in a socket property across readyRead calls. Only
      // the first complete header block is answered; a body or later bytes are ignored.
      if (socket->property("answered").toBool()) return;
      QByteArray request = socket->property("request").toByteArray() + socket->readAll();
      socket->setProperty("request", request);
      if (!request.contains("\r\n\r\n")) return;
      socket->setProperty("answered", true);
      // "GET <target> HTTP/1.1"
      const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
      targets_ << QString::fromLatin1(line.value(1));
      // Silent mode still records the target but never writes, so the client is left waiting.
      if (mode_ == Mode::Silent) return;
      QByteArray response = "HTTP/1.1 " + QByteArray::number(status_) + ' ' + Reason(status_) + "\r\n";
      response += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body_.size()) + "\r\n";
      response += "Connection: close\r\n\r\n" + body_;
      socket->write(response);
      socket->disconnectFromHost();
    });
  }
}

}  // namespace testsupport
