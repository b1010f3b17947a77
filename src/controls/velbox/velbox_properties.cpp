// New instance, saving and loading of the validating text box's properties.
#include "controls/velbox/velbox.h"

using controls::PropertyBag;

// Apart from the height and the text, the setters receive values the control already has, so what
// they add is the PropertyChanged signals. The font name goes through mFont and is announced as
// FontChanged instead.
void Velbox::InitProperties() {
  // The constructor leaves a height of 450; 390 is the smallest that layoutParts accepts without
  // enlarging the control. The width stays.
  resizeTwips(sizeTwips().width(), 390);
  setText(QStringLiteral("Velbox"));
  setEnabled(ownEnabled());
  mFont->setName(line().font().family());
  setShadow(!shape().isHidden());
  setBackColor(line().backColor());
  setTipoInserimento(tipoInserimento_);
  setMaxLength(static_cast<qint16>(line().limit()));
  setAlignment(line().alignment());
  setShadowBackColor(shape().fillColor());
  setLocked(line().locked());
  setMultiLinea(!multi().isHidden());
  setSelStart(line().selStart());
}

// A third argument is the property's default; properties without one are passed with their value
// alone. Colours and alignment are cast to a signed 32-bit value, and ReadProperties converts them
// back.
void Velbox::WriteProperties(PropertyBag& PropBag) const {
  PropBag.WriteProperty(QStringLiteral("MultiLinea"), MultiLinea());
  PropBag.WriteProperty(QStringLiteral("Text"), Text());
  PropBag.WriteProperty(QStringLiteral("Shadow"), Shadow(), true);
  PropBag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
  PropBag.WriteProperty(QStringLiteral("Font"), mFont->toQFont());  // always: its default is another object
  PropBag.WriteProperty(QStringLiteral("BackColor"), static_cast<qint32>(BackColor()));
  PropBag.WriteProperty(QStringLiteral("TipoInserimento"), TipoInserimento(), qint16(0));
  PropBag.WriteProperty(QStringLiteral("MaxLength"), MaxLength());
  PropBag.WriteProperty(QStringLiteral("Alignment"), static_cast<qint32>(Alignment()));
  PropBag.WriteProperty(QStringLiteral("Locked"), Locked(), false);
  PropBag.WriteProperty(QStringLiteral("ShadowBackColor"), static_cast<qint32>(ShadowBackColor()));
  PropBag.WriteProperty(QStringLiteral("SelStart"), SelStart());
}

// Loads through the public setters, so both boxes are written and every property set is announced.
// A property absent from the bag generally falls back to the control's current value, which makes
// the order of calls matter little for those.
void Velbox::ReadProperties(const PropertyBag& PropBag) {
  using namespace controls;
  setMultiLinea(toBool(PropBag.ReadProperty(QStringLiteral("MultiLinea"), MultiLinea())));
  setText(toText(PropBag.ReadProperty(QStringLiteral("Text"), Text())));
  setEnabled(toBool(PropBag.ReadProperty(QStringLiteral("Enabled"), Enabled())));
  // A saved instance always has a font; one without keeps the font it has.
  if (PropBag.contains(QStringLiteral("Font"))) setFont(toFont(PropBag.ReadProperty(QStringLiteral("Font"))));
  setShadow(toBool(PropBag.ReadProperty(QStringLiteral("Shadow"), Shadow())));
  setBackColor(toOleColor(PropBag.ReadProperty(QStringLiteral("BackColor"), static_cast<qint32>(BackColor()))));
  // Absent means 0 here, not the current type. A stored number above 4 brings up the setter's
  // message during loading and ends as 0.
  setTipoInserimento(toInt16(PropBag.ReadProperty(QStringLiteral("TipoInserimento"), 0)));
  setMaxLength(toInt16(PropBag.ReadProperty(QStringLiteral("MaxLength"), MaxLength())));
  setAlignment(toInt32(PropBag.ReadProperty(QStringLiteral("Alignment"), Alignment())));
  setShadowBackColor(
      toOleColor(PropBag.ReadProperty(QStringLiteral("ShadowBackColor"), static_cast<qint32>(ShadowBackColor()))));
  setLocked(toBool(PropBag.ReadProperty(QStringLiteral("Locked"), Locked())));
  // Stays after Text, because a position only has meaning in the text it was saved with, and
  // replacing the text moves the cursor.
  setSelStart(toInt32(PropBag.ReadProperty(QStringLiteral("SelStart"), SelStart())));
}
