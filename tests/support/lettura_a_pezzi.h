#pragma once
// An HTTP reply read as it arrives in pieces of a size, for the tests and the fuzz target of the
// reply reader: whatever the pieces, the reader must see the same reply.
#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>

#include "platform/net/http_reply.h"

namespace test {

// A connection whose bytes arrive a piece at a time.
class ConnessioneAPezzi : public QIODevice {
 public:
  explicit ConnessioneAPezzi(QByteArray byte) : byte_(std::move(byte)) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return arrivati_ - letti_ + QIODevice::bytesAvailable(); }
  // n more bytes have arrived; false once all have.
  bool arriva(qsizetype n) {
    if (arrivati_ == byte_.size()) return false;
    arrivati_ = std::min(byte_.size(), arrivati_ + n);
    return true;
  }

 protected:
  qint64 readData(char* dati, qint64 quanti) override {
    const qint64 n = std::min(quanti, qint64(arrivati_ - letti_));
    if (n > 0) std::memcpy(dati, byte_.constData() + letti_, size_t(n));
    letti_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray byte_;
  qsizetype arrivati_ = 0, letti_ = 0;
};

struct EsitoHttp {
  bool letto = true;  // false: no HTTP reply
  int status = 0;
  bool intero = false, oltre = false;
  QByteArray corpo;
  bool operator==(const EsitoHttp&) const = default;
};

// The reply read as it arrives in pieces of the given size, then the connection's end.
inline EsitoHttp LeggiAPezzi(const QByteArray& risposta, qsizetype pezzo, qint64 massimo) {
  ConnessioneAPezzi c(risposta);
  net::HttpReplyReader lettore(massimo);
  EsitoHttp e;
  while (e.letto && !lettore.complete() && !lettore.pastLimit() && c.arriva(pezzo)) e.letto = lettore.readFrom(c);
  if (e.letto) lettore.connectionEnded();
  e.status = lettore.status();
  e.intero = lettore.complete();
  e.oltre = lettore.pastLimit();
  e.corpo = lettore.takeBody();
  return e;
}

}  // namespace test
