// The run-time error table: every kind has its own number and text, and an error raised by kind
// carries them.
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <set>

TEST(RuntimeErrors, EveryKindHasItsOwnNumberAndText) {
  std::set<int> numeri;
  for (const plat::RuntimeErrorInfo& e : plat::kRuntimeErrors) {
    // Compares addresses, so the lookup by kind has to return the table's own row. Two rows of one
    // kind would fail too, as the lookup can match only one of them.
    EXPECT_EQ(&plat::runtimeErrorInfo(e.kind), &e) << e.number;
    EXPECT_TRUE(numeri.insert(e.number).second) << e.number;
    EXPECT_FALSE(QString::fromUtf8(e.text).isEmpty()) << e.number;
  }
  // Takes StillExecuting as the last kind, counted from zero, so its value plus one is the number
  // of kinds. A kind added after it needs this line changed.
  EXPECT_EQ(numeri.size(), static_cast<size_t>(plat::ErrorKind::StillExecuting) + 1);

  const plat::RuntimeError semplice(plat::ErrorKind::FileNotFound);
  EXPECT_EQ(semplice.number(), 53);
  EXPECT_EQ(semplice.description(), QStringLiteral("Impossibile trovare il file"));
  EXPECT_TRUE(semplice.is(plat::ErrorKind::FileNotFound));
  EXPECT_FALSE(semplice.is(plat::ErrorKind::PathNotFound));

  const plat::RuntimeError dettaglio(plat::ErrorKind::PathFileAccess, QStringLiteral("/tmp/backup.001"));
  EXPECT_EQ(dettaglio.number(), 75);
  EXPECT_EQ(dettaglio.description(), QStringLiteral("Errore di accesso al percorso/file: /tmp/backup.001"));
  EXPECT_STREQ(dettaglio.what(), "Errore di accesso al percorso/file: /tmp/backup.001");
}
