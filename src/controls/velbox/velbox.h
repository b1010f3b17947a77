#pragma once
// Velbox: the validating text box. A text box with a drop shadow that filters the characters put
// into it (typed, pasted or composed; it takes no drop) by input type (TipoInserimento), turns
// every "#" into "SHARP" when it is left, and checks the format of a fiscal code or VAT number.
// Single-line, or multi-line with a vertical scroll bar.
// Events: Change and Click (the focus events are the container's, from ShadowedBox).
#include <QFont>

#include "controls/boxbase/property_bag.h"
#include "controls/boxbase/shadowed_box.h"
#include "controls/velbox/std_font.h"
#include "controls/velbox/velbox_rules.h"

class Velbox : public controls::ShadowedBox {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE setText)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
  Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(bool Shadow READ Shadow WRITE setShadow)
  Q_PROPERTY(qint16 TipoInserimento READ TipoInserimento WRITE setTipoInserimento)
  Q_PROPERTY(qint16 MaxLength READ MaxLength WRITE setMaxLength)
  Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
  Q_PROPERTY(quint32 ShadowBackColor READ ShadowBackColor WRITE setShadowBackColor)
  Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
  Q_PROPERTY(bool MultiLinea READ MultiLinea WRITE setMultiLinea)
  Q_PROPERTY(qint32 SelStart READ SelStart WRITE setSelStart)

 public:
  static constexpr const char* ProgId = "Velboxlib.Velbox";
  // Title of the library's own messages.
  static constexpr const char* AppTitle = "Velboxlib";

  explicit Velbox(QWidget* parent = nullptr);

  // Every setter sends PropertyChanged with the property's name once the boxes took the value.
  // A value a box refuses raises plat::RuntimeError 380 (boxes set before it keep the value).
  QString Text() const;
  void setText(const QString& vNewValue);
  bool Enabled() const;
  void setEnabled(bool vNewValue);
  controls::OleColor BackColor() const;
  void setBackColor(controls::OleColor vNewValue);
  // The control's own font object; a change made to it reaches both boxes at once.
  velbox::StdFont* Font() const { return mFont; }
  // Copies bold, italic, face and size of the given font (the object is not kept).
  void setFont(const velbox::StdFont& mnewFont);
  void setFont(const QFont& mnewFont);
  bool Shadow() const;
  void setShadow(bool vNewValue);
  void ShowAboutBox();
  qint16 TipoInserimento() const { return tipoInserimento_; }
  // Above 4: shows the list of the valid values and takes 0.
  void setTipoInserimento(qint16 vNewValue);
  qint16 MaxLength() const;
  void setMaxLength(qint16 vNewValue);
  int Alignment() const;
  void setAlignment(int vNewValue);
  controls::OleColor ShadowBackColor() const;
  void setShadowBackColor(controls::OleColor vNewValue);
  bool Locked() const;
  void setLocked(bool vNewValue);
  bool MultiLinea() const;
  void setMultiLinea(bool vNewValue);
  qint32 SelStart() const;
  void setSelStart(qint32 vNewValue);

  // Persistence through the host's property store.
  void InitProperties();
  void ReadProperties(const controls::PropertyBag& PropBag);
  void WriteProperties(controls::PropertyBag& PropBag) const;

 protected:
  void layoutParts() override;
  void keyPressRule(controls::InnerBox& box, int& keyAscii) override;
  bool numericInput() const override;
  void leaveRule(controls::InnerBox& box) override;

 private:
  bool VerificaCodiceFiscale() const;
  void mFontChanged();

  velbox::StdFont* mFont;
  qint16 tipoInserimento_ = 0;
};
