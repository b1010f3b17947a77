// A test that fails must fail, and its program go on to the next test and end with a failing
// status: never a crash or a hang, whatever the test support is asked after a fault of the program.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// What one test of the program printed, from its start to its end.
QString UscitaDi(const QString& uscita, const QString& test) {
  const qsizetype inizio = uscita.indexOf(QStringLiteral("[ RUN      ] ") + test);
  if (inizio < 0) return QString();
  const qsizetype fine = uscita.indexOf(QStringLiteral(" ] ") + test, inizio + 13);
  return fine < 0 ? uscita.mid(inizio) : uscita.mid(inizio, fine - inizio + 3 + test.size());
}

TEST(FailedTest, FailsAndItsProgramGoesOnToTheNextTest) {
  QProcess programma;
  programma.setProcessChannelMode(QProcess::MergedChannels);
  // Its tests run whole and in their order, whatever the run around it was told.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  for (const QString& nome : ambiente.keys())
    if (nome.startsWith(QLatin1String("GTEST_"))) ambiente.remove(nome);
  programma.setProcessEnvironment(ambiente);
  programma.start(QStringLiteral(TEST_FALLITI), QStringList());
  ASSERT_TRUE(programma.waitForStarted());
  const bool finito = programma.waitForFinished(60000);
  if (!finito) {
    programma.kill();
    programma.waitForFinished();
  }
  const QString uscita = QString::fromUtf8(programma.readAll());
  ASSERT_TRUE(finito) << "still running after 60 s, last printed:\n" << uscita.right(2000).toStdString();
  ASSERT_TRUE(programma.exitStatus() == QProcess::NormalExit && programma.exitCode() == 1)
      << (programma.exitStatus() == QProcess::NormalExit ? "exit code " : "crashed with signal ") << programma.exitCode()
      << ":\n" << uscita.toStdString();

  const struct {
    const char* test;
    QStringList detti;
  } casi[] = {
      {"ABoxNobodyExpectedInANestedEventLoop", {"unexpected message: Nessuno lo aspetta"}},
      {"ChecksOfWhatWasNeverShown",
       {"no call 0 recorded: 0 in all", "no text 1 recorded: 0 in all", "no text 0 recorded: 0 in all"}},
      {"AControlTheWindowLacks", {"no control txtAssente of type QLineEdit", "no control cmdAssente of type QAbstractButton"}},
      {"AQuestionAskedUntilAnswered", {"prompts nobody expected, past their limit: the program ended"}},
  };
  for (const auto& caso : casi) {
    const QString test = QStringLiteral("FallimentoVoluto.") + QLatin1String(caso.test);
    const QString suo = UscitaDi(uscita, test);
    EXPECT_TRUE(suo.endsWith(QStringLiteral("[  FAILED  ] ") + test)) << suo.toStdString();
    for (const QString& detto : caso.detti) EXPECT_TRUE(suo.contains(detto)) << detto.toStdString() << "\n" << suo.toStdString();
  }
  EXPECT_TRUE(UscitaDi(uscita, QStringLiteral("FallimentoVoluto.TheNextTestRuns"))
                  .endsWith(QStringLiteral("[       OK ] FallimentoVoluto.TheNextTestRuns")))
      << uscita.toStdString();
}

}  // namespace
