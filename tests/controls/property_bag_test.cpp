/*
 * Checks the bag that keeps a control's properties by name: a value equal to its default leaves no
 * entry, lookups ignore case, and names and values survive the trip through bytes.
 */
#include "controls/boxbase/property_bag.h"

#include <gtest/gtest.h>

#include "platform/runtime_error.h"

using controls::PropertyBag;

TEST(PropertyBag, NamesWithoutCaseDefaultsLeftOut) {
  PropertyBag bag;
  bag.WriteProperty("MaxLength", 16, 0);
  bag.WriteProperty("Locked", false, false);
  bag.WriteProperty("Text", "", QString());
  bag.WriteProperty("maxlength", 20, 0);
  EXPECT_EQ(bag.names(), QStringList{"MaxLength"});
  EXPECT_EQ(bag.ReadProperty("MAXLENGTH").toInt(), 20);
  // Locked equalled its default when written, so nothing was stored and the read gives back the
  // caller's fallback, true.
  EXPECT_EQ(bag.ReadProperty("Locked", true).toBool(), true);
  bag.WriteProperty("MAXLENGTH", 0, 0);  // back to its default: no longer stored
  EXPECT_EQ(bag.size(), 0);
}

TEST(PropertyBag, BytesRoundTripAndConversions) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  PropertyBag bag{{"Font", f}, {"Text", "a#b"}, {"BackColor", -2147483643}};
  const PropertyBag back = PropertyBag::fromBytes(bag.toBytes());
  EXPECT_EQ(back.names(), bag.names());
  EXPECT_TRUE(controls::sameFont(controls::toFont(back.ReadProperty("font")), f));
  EXPECT_EQ(back.ReadProperty("text").toString(), "a#b");
  // The signed 32-bit value -2147483643 has the same bits as 0x80000005.
  EXPECT_EQ(controls::toOleColor(back.ReadProperty("backcolor")), 0x80000005u);

  auto number = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const plat::RuntimeError& e) {
      return e.number();
    }
    return 0;
  };
  // 32768 is one past the 16-bit maximum, hence overflow; -32768 below is the lowest value that
  // still fits.
  EXPECT_EQ(number([] { controls::toInt16(QVariant(32768)); }), 6);
  EXPECT_EQ(number([] { controls::toInt16(QVariant("abc")); }), 13);
  EXPECT_EQ(controls::toInt16(QVariant(-32768)), -32768);
  EXPECT_EQ(number([] { PropertyBag::fromBytes("rotto"); }), 321);
}
