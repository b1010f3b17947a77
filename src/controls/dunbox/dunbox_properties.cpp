// Saving and loading of the shadowed text box's properties.
#include "controls/dunbox/dunbox.h"

using controls::InnerBox;
using controls::PropertyBag;

// Values come from the single-line box, apart from Alignment, which the multi-line box supplies,
// and Multiline. One copy is enough because readInto gives each stored value to both boxes. The
// defaults named here must stay equal to those in readInto.
void Dunbox::WriteProperties(PropertyBag& PropBag) const {
  PropBag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
  PropBag.WriteProperty(QStringLiteral("FontBold"), line().font().bold(), false);
  PropBag.WriteProperty(QStringLiteral("Font"), line().font(), ambientFont());
  PropBag.WriteProperty(QStringLiteral("Text"), line().boxText(), QString());
  // Taken from the box, since MaxLength() raises 6 for a limit beyond 16 bits; a limit of 40000 is
  // stored as it is.
  PropBag.WriteProperty(QStringLiteral("MaxLength"), static_cast<qint32>(line().limit()), qint32(0));
  PropBag.WriteProperty(QStringLiteral("Locked"), line().locked(), false);
  PropBag.WriteProperty(QStringLiteral("BackColor"), static_cast<qint32>(line().backColor()),
                        static_cast<qint32>(controls::kWhite));
  PropBag.WriteProperty(QStringLiteral("Multiline"), Multiline(), false);
  PropBag.WriteProperty(QStringLiteral("Alignment"), static_cast<qint16>(multi().alignment()), qint16(0));
}

// Callers pass the same object twice: as InnerBox for text, colour and limits, as QWidget for font
// and enabled state.
void Dunbox::readInto(InnerBox& box, QWidget& widget, const PropertyBag& PropBag) {
  using namespace controls;
  QFont bold = widget.font();
  bold.setBold(toBool(PropBag.ReadProperty(QStringLiteral("FontBold"), false)));
  widget.setEnabled(toBool(PropBag.ReadProperty(QStringLiteral("Enabled"), true)));
  widget.setFont(bold);
  // Replaces the font set just above, so the weight in Font has the last word over FontBold.
  widget.setFont(toFont(PropBag.ReadProperty(QStringLiteral("Font"), ambientFont())));
  box.setBoxText(toText(PropBag.ReadProperty(QStringLiteral("Text"), QString())));
  box.setLocked(toBool(PropBag.ReadProperty(QStringLiteral("Locked"), false)));
  box.setBackColor(toOleColor(PropBag.ReadProperty(QStringLiteral("BackColor"), static_cast<qint32>(kWhite))));
  box.setAlignment(toInt16(PropBag.ReadProperty(QStringLiteral("Alignment"), 0)));
  box.setLimit(toInt32(PropBag.ReadProperty(QStringLiteral("MaxLength"), 0)));
}

// Works on the boxes directly instead of through the setters.
void Dunbox::ReadProperties(const PropertyBag& PropBag) {
  showMulti(controls::toBool(PropBag.ReadProperty(QStringLiteral("Multiline"), false)));
  readInto(line(), line(), PropBag);
  readInto(multi(), multi(), PropBag);
}
