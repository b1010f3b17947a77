/*
 * Keeps two inner boxes, single-line and multi-line, with the same settings, and shows one of them
 * over a shadow shape. Setters write both boxes and then announce the property, while most getters
 * ask the single-line box alone. Font changes take a longer way: they go into mFont, whose signal
 * makes mFontChanged copy them to the boxes. User input passes keyPressRule character by
 * character; leaveRule then works on the whole text once the box is left.
 */
#include "controls/velbox/velbox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"

using controls::InnerBox;
using controls::OleColor;

namespace {
// In twips, like the other sizes here: the boxes are this much smaller than the control in both
// directions, which leaves room for the shadow.
constexpr int kShadowOffset = 70;
const QSize kMinimum(590, 390);
}  // namespace

Velbox::Velbox(QWidget* parent)
    : ShadowedBox(parent, QStringLiteral("Text1"), QStringLiteral("Text1M"), QStringLiteral("Shape1"), kMinimum,
                  QSize(2370, 390)) {
  multi().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  multi().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  line().setBackColor(controls::kWindowBackground);
  multi().setBackColor(controls::kWindowBackground);
  shape().setFillColor(controls::rgbColor(96, 96, 96));
  shape().setOutlined(false);
  mFont = new velbox::StdFont(this);
  // The StdFont constructor emits nothing, so connecting after it misses no change. Both objects
  // belong to this control.
  connect(mFont, &velbox::StdFont::FontChanged, this, [this] { mFontChanged(); });
  // Qualified because Velbox's own setFont overloads hide the QWidget one and would write the
  // values back into mFont. The child boxes inherit the container's font.
  QWidget::setFont(mFont->toQFont());
  resizeTwips(2370, 450);
}

void Velbox::layoutParts() {
  const QSize s = sizeTwips();
  // Raises only the side that is too short: 300 x 900 becomes 590 x 900. Nothing is placed in this
  // pass, because the sizes read above no longer hold after the resize.
  if (s.height() < kMinimum.height() || s.width() < kMinimum.width()) {
    resizeTwips(std::max(s.width(), kMinimum.width()), std::max(s.height(), kMinimum.height()));
    return;
  }
  // At the initial 2370 x 450 both boxes get 2300 x 380. They share one rectangle, so switching
  // between them moves nothing.
  const QRect box(0, 0, s.width() - kShadowOffset, s.height() - kShadowOffset);
  placeTwips(&line(), box);
  placeTwips(&multi(), box);
  if (Shadow()) placeTwips(&shape(), QRect(kShadowOffset, kShadowOffset, s.width(), s.height()));
}

QString Velbox::Text() const { return line().boxText(); }

void Velbox::setText(const QString& vNewValue) {
  line().setBoxText(vNewValue);
  multi().setBoxText(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("Text"));
}

bool Velbox::Enabled() const { return ownEnabled(); }

void Velbox::setEnabled(bool vNewValue) {
  line().setEnabled(vNewValue);
  multi().setEnabled(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("Enabled"));
}

OleColor Velbox::BackColor() const { return line().backColor(); }

void Velbox::setBackColor(OleColor vNewValue) {
  line().setBackColor(vNewValue);
  multi().setBackColor(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
}

void Velbox::setFont(const velbox::StdFont& mnewFont) { setFont(mnewFont.toQFont()); }

// Each call on mFont emits FontChanged, so the boxes are updated four times before the single
// PropertyChanged. A font sized in pixels gives -1 as its point size, which setSize ignores,
// leaving the former size.
void Velbox::setFont(const QFont& mnewFont) {
  mFont->setBold(mnewFont.bold());
  mFont->setItalic(mnewFont.italic());
  mFont->setName(mnewFont.family());
  mFont->setSize(mnewFont.pointSizeF());
  Q_EMIT PropertyChanged(QStringLiteral("Font"));
}

void Velbox::mFontChanged() {
  for (QWidget* box : {static_cast<QWidget*>(&line()), static_cast<QWidget*>(&multi())}) {
    // Starts from the box's own font, so that attributes not set below stay as they were.
    QFont f = box->font();
    f.setFamily(mFont->Name());
    f.setBold(mFont->Bold());
    f.setItalic(mFont->Italic());
    f.setPointSizeF(mFont->Size());
    box->setFont(f);
  }
  update();
}

// Asks isHidden() because isVisible() is also false while the control or its window is not shown
// yet, which would report a missing shadow. MultiLinea() relies on the same distinction.
bool Velbox::Shadow() const { return !shape().isHidden(); }

void Velbox::setShadow(bool vNewValue) {
  shape().setVisible(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("Shadow"));
}

void Velbox::ShowAboutBox() {
  // The dialog lives on the stack and owns its layout and label, so they are destroyed with it
  // when the method ends.
  QDialog about(this);
  about.setObjectName(QStringLiteral("frmAbout"));
  about.setWindowTitle(QStringLiteral("Informazioni su Velbox"));
  auto* layout = new QVBoxLayout(&about);
  layout->addWidget(new QLabel(QStringLiteral("Velbox\nCasella di testo con ombra e controllo dei caratteri."),
                               &about));
  auto* buttons = ui::named<QDialogButtonBox>(&about, QStringLiteral("cmdOK"), QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  ui::service().showModal(about);
}

// The type governs later input only; text already in the box is not filtered again. A refused
// value such as 7 still ends in PropertyChanged, with 0 stored.
void Velbox::setTipoInserimento(qint16 vNewValue) {
  if (vNewValue > velbox::SoloNumeri) {
    ui::MsgBox(QStringLiteral("Si possono immetere solo i Valori:\r\n"
                              " 0 - Nessuna formattazione\r\n"
                              " 1 - Maiuscolo\r\n"
                              " 2 - Solo testo\r\n"
                              " 3 - Codice Fiscale/Partita IVA\r\n"
                              " 4 - Solo numeri"),
               ui::vbOKOnly, QString::fromLatin1(AppTitle));
    vNewValue = 0;
  }
  tipoInserimento_ = vNewValue;
  Q_EMIT PropertyChanged(QStringLiteral("TipoInserimento"));
}

qint16 Velbox::MaxLength() const { return static_cast<qint16>(line().limit()); }

void Velbox::setMaxLength(qint16 vNewValue) {
  line().setLimit(vNewValue);
  multi().setLimit(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("MaxLength"));
}

int Velbox::Alignment() const { return line().alignment(); }

void Velbox::setAlignment(int vNewValue) {
  line().setAlignment(vNewValue);
  multi().setAlignment(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("Alignment"));
}

OleColor Velbox::ShadowBackColor() const { return shape().fillColor(); }

void Velbox::setShadowBackColor(OleColor vNewValue) {
  shape().setFillColor(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("ShadowBackColor"));
}

bool Velbox::Locked() const { return line().locked(); }

void Velbox::setLocked(bool vNewValue) {
  line().setLocked(vNewValue);
  multi().setLocked(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("Locked"));
}

bool Velbox::MultiLinea() const { return !multi().isHidden(); }

void Velbox::setMultiLinea(bool vNewValue) {
  showMulti(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("MultiLinea"));
}

qint32 Velbox::SelStart() const { return line().selStart(); }

void Velbox::setSelStart(qint32 vNewValue) {
  multi().setSelStart(vNewValue);
  line().setSelStart(vNewValue);
  Q_EMIT PropertyChanged(QStringLiteral("SelStart"));
}

// Setting the code to 0 drops the key. A limit of 0 means no limit; with a limit of 5 and five
// characters present, a letter becomes 0 while backspace goes on to the filters, which all let it
// through.
void Velbox::keyPressRule(InnerBox& box, int& keyAscii) {
  // A full box takes only backspace, whatever the key. The length of a text that arrives in one
  // piece is the box's to judge, as a whole.
  if (!wholeInput() && box.limit() != 0 && box.boxText().size() >= box.limit() && keyAscii != 8) keyAscii = 0;
  // A key dropped above arrives here as 0 and stays 0. TastoSoloNumeri also beeps for it, so a
  // full numeric box is heard and the other types stay silent.
  switch (tipoInserimento_) {
    case velbox::Maiuscolo:
    case velbox::CodiceFiscalePartitaIva: keyAscii = velbox::KeyMaiuscolo(keyAscii); break;
    case velbox::SoloTesto: keyAscii = velbox::TastoSoloTesto(keyAscii); break;
    case velbox::SoloNumeri: keyAscii = velbox::TastoSoloNumeri(keyAscii); break;
    default: break;
  }
}

void Velbox::leaveRule(InnerBox& box) {
  // Done for every input type and before the format check, which therefore sees the replaced text:
  // "A#1" becomes "ASHARP1".
  box.setBoxText(velbox::SostituisciTesto(box.boxText(), QStringLiteral("#"), QStringLiteral("SHARP")));
  // An empty box passes without a check, so the user can leave it without entering a code.
  if (tipoInserimento_ != velbox::CodiceFiscalePartitaIva || box.boxText().isEmpty()) return;
  if (VerificaCodiceFiscale()) return;
  ui::MsgBox(QStringLiteral("Il formato del codice fiscale specificato o la partita IVA\r\nsono errati!"),
             ui::vbCritical + ui::vbOKOnly, QStringLiteral("Verifica dati"));
  // Puts the user back into the box just left, with its text still there to be corrected.
  ui::service().setFocus(box.widget());
}

bool Velbox::numericInput() const { return tipoInserimento_ == velbox::SoloNumeri; }

// The namespace is required: inside the class the bare name finds this member, which takes no
// argument and hides the free function.
bool Velbox::VerificaCodiceFiscale() const { return velbox::VerificaCodiceFiscale(line().boxText()); }
