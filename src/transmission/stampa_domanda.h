#pragma once
// The print dialogs as the final-print screen and the send dialog open them: the caller passes an
// implementation in (the print runs, or a scripted one in tests).
#include <QString>

#include "printing/globali_stampa.h"

class QWidget;

class StampaDomanda {
 public:
  // Print modes.
  static inline const QString& kBozza = kStampaBozza;
  static inline const QString& kDefinitivo = kStampaDefinitivo;

  virtual ~StampaDomanda() = default;
  // Opens the site choice SelBozza for the print mode (gModoStampa) and returns when the print
  // dialogs have closed. True only for a final print that the user confirmed and that sent every
  // page to the printer or to its PDF file without an error; a draft, a cancelled or a broken print
  // gives false.
  virtual bool SelBozza(const QString& modoStampa, QWidget* parent) = 0;
};

// The program's print dialogs over the print runs of the application.
class StampaDomandaProgramma : public StampaDomanda {
 public:
  bool SelBozza(const QString& modoStampa, QWidget* parent) override;
};
