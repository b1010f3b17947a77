/*
 * Edits the per-user values "Proxy" and "Porta" and, separately, reports how the machine is
 * connected. An empty stored "Proxy" stands for the system's settings: the constructor picks the
 * radio button from it, and Salva writes both values empty for that choice. The button images
 * follow the mouse: eventFilter highlights the button under the pointer, and mouseMoveEvent clears
 * the highlight once the pointer is back on the window. Controlla shows messages and leaves the
 * stored values alone.
 */
#include "transmission/frm_proxy.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include "platform/ui/interaction.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_requests.h"
#include "shared/aiuto.h"
#include "shared/registro_utente.h"

FrmProxy::FrmProxy(bool avvioInCorso, QWidget* parent) : QDialog(parent) {
  ui::setFixedFrame(*this);
  setObjectName(QStringLiteral("FrmProxy"));
  ImpostaContestoAiuto(this, avvioInCorso ? 15000 : 12000);
  setWindowTitle(QStringLiteral("Impostazione Proxy"));
  // Without tracking, Qt sends move events only while a mouse button is held, and the highlight
  // would stay on after the pointer left a button.
  setMouseTracking(true);
  auto* grid = new QGridLayout(this);
  opt_[0] = ui::named<QRadioButton>(this, QStringLiteral("optProxy_0"), QStringLiteral("Utilizza un server Proxy"));
  opt_[1] = ui::named<QRadioButton>(this, QStringLiteral("optProxy_1"),
                                    QStringLiteral("Impostazioni correnti di Windows (scelta consigliata)"));
  txtproxy_ = ui::named<QLineEdit>(this, QStringLiteral("txtproxy"));
  txtPorta_ = ui::named<QLineEdit>(this, QStringLiteral("TxtPorta"));
  auto* controlla =
      ui::named<QPushButton>(this, QStringLiteral("CmdControlla"), QStringLiteral("Analizza Connessione"));
  imgOk_ = ui::named<QToolButton>(this, QStringLiteral("ImgOk"));
  imgOk_->setToolTip(QStringLiteral("Salva le impostazioni"));
  imgAnn_ = ui::named<QToolButton>(this, QStringLiteral("ImgAnn"));
  imgAnn_->setToolTip(QStringLiteral("Esci"));
  for (QToolButton* b : {imgOk_, imgAnn_}) {
    b->setAutoRaise(true);
    // The buttons receive their own mouse events; the filter lets the dialog see them first.
    b->installEventFilter(this);
  }

  grid->addWidget(opt_[0], 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Indirizzo:"), this), 1, 0);
  grid->addWidget(txtproxy_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Porta:"), this), 2, 0);
  grid->addWidget(txtPorta_, 2, 1);
  grid->addWidget(opt_[1], 3, 0, 1, 2);
  grid->addWidget(controlla, 4, 0, 1, 2);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch();
  bottoni->addWidget(imgOk_);
  bottoni->addWidget(imgAnn_);
  grid->addLayout(bottoni, 5, 0, 1, 2);
  setFixedSize(sizeHint());

  connect(opt_[0], &QRadioButton::clicked, this, [this] { optProxyClick(0); });
  connect(opt_[1], &QRadioButton::clicked, this, [this] { optProxyClick(1); });
  connect(imgOk_, &QToolButton::clicked, this, &FrmProxy::Salva);
  connect(imgAnn_, &QToolButton::clicked, this, &QDialog::reject);
  connect(controlla, &QPushButton::clicked, this, &FrmProxy::Controlla);

  // Load.
  txtproxy_->setText(LeggiValoreUtente(QStringLiteral("Proxy")));
  txtPorta_->setText(LeggiValoreUtente(QStringLiteral("Porta")));
  // setChecked does not emit clicked, so the boxes have to be enabled or disabled explicitly here.
  // The proxy branch does it directly because optProxyClick(0) would also request the focus while
  // the window is still being built.
  if (txtproxy_->text().isEmpty()) {
    opt_[1]->setChecked(true);
    optProxyClick(1);
  } else {
    opt_[0]->setChecked(true);
    txtproxy_->setEnabled(true);
    txtPorta_->setEnabled(true);
  }
  Immagini(1, 3);
}

// ann takes 1 or 2 and ok takes 3 or 4. The index is kept as a property, while the icon is the
// same in both states: the highlight on screen comes from setDown.
void FrmProxy::Immagini(int ann, int ok) {
  // The image list: 1 exit, 2 exit highlighted, 3 save, 4 save highlighted.
  imgAnn_->setProperty("immagine", ann);
  imgOk_->setProperty("immagine", ok);
  imgAnn_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  imgOk_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  imgAnn_->setDown(ann == 2);
  imgOk_->setDown(ok == 4);
}

// Each call sets both buttons, so highlighting one resets the other. The event is then passed to
// the base class instead of being consumed, and the buttons still react to it.
bool FrmProxy::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == imgAnn_) Immagini(2, 3);
    if (watched == imgOk_) Immagini(1, 4);
  }
  return QDialog::eventFilter(watched, event);
}

void FrmProxy::mouseMoveEvent(QMouseEvent* event) {
  Immagini(1, 3);
  QDialog::mouseMoveEvent(event);
}

void FrmProxy::optProxyClick(int index) {
  const bool proxy = index == 0;
  txtproxy_->setEnabled(proxy);
  txtPorta_->setEnabled(proxy);
  if (proxy) ui::service().setFocus(txtproxy_);
}

// With the proxy chosen and both boxes empty, the port message comes first and nothing is written.
// With the system's settings chosen, text left in the disabled boxes is dropped: both values are
// stored empty, which the next opening reads as that same choice.
void FrmProxy::Salva() {
  const bool proxy = opt_[0]->isChecked();
  if (proxy) {
    if (txtPorta_->text().isEmpty()) {
      ui::MsgBox(QStringLiteral("Specificare una porta per il server Proxy"), ui::vbCritical, QStringLiteral("PROXY"));
      return;
    }
    if (txtproxy_->text().isEmpty()) {
      ui::MsgBox(QStringLiteral("Specificare un server Proxy"), ui::vbCritical, QStringLiteral("PROXY"));
      return;
    }
  }
  // Both in one write: a proxy is never stored with another one's port. Not stored, the window
  // stays open.
  if (!ScriviValoriUtente({{QStringLiteral("Proxy"), proxy ? txtproxy_->text() : QString()},
                           {QStringLiteral("Porta"), proxy ? txtPorta_->text() : QString()}})) {
    ui::MsgBox(TestoValoreNonMemorizzato(QStringLiteral("le impostazioni del proxy")), ui::vbCritical,
               QStringLiteral("PROXY"));
    return;
  }
  accept();
}

// The two tests are independent, so a modem and a proxy together give two messages in turn. Each
// test queries the machine afresh.
void FrmProxy::Controlla() {
  if (ControllaStato(kModem))
    ui::MsgBox(QStringLiteral("La connessione ad Internet avviene tramite Modem."), ui::vbInformation,
               QStringLiteral("Verifica Connessione"));
  if (ControllaStato(kProxy))
    ui::MsgBox(QStringLiteral("La connessione ad Internet avviene tramite un Server Proxy. "), ui::vbInformation,
               QStringLiteral("Verifica Connessione"));
}

bool FrmProxy::ControllaStato(long flag) const { return (StatoConnessione() & flag) != 0; }

// The flags add up: a network card that is up plus a system proxy give 2 | 4 = 6, for which
// ControllaStato(kProxy) is true and ControllaStato(kModem) false.
long FrmProxy::StatoConnessione() const {
  long flags = 0;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    // The loopback interface is normally up even on a disconnected machine and would otherwise be
    // counted as kLan. Whatever is not PPP counts as LAN, wireless included.
    if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) continue;
    flags |= i.type() == QNetworkInterface::Ppp ? kModem : kLan;
  }
  // The system's proxy rules can depend on scheme and host, so the lookup needs a sample address.
  const auto proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl("https://example.org/")));
  // A direct connection is reported as an entry of type NoProxy, so a list with entries does not
  // by itself mean a proxy: the type has to be tested.
  for (const QNetworkProxy& p : proxies)
    if (p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy) flags |= kProxy;
  return flags;
}
