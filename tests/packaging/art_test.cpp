// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as drawn and the theme icons made from them: sizes, colours, sharpness.
#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks the drawn pictures pixel by pixel, and the theme icons against the drawings they repeat.
// Everything is read through load, which brings images to one pixel format, so that colours from
// different files can be compared as plain numbers. The directories are macros set by the build
// and joined to the file names as string literals. The test tables hold pointers to these path
// constants, which must therefore outlive the tests.
const QString iconArt = QStringLiteral(SHANSOLET_ART_DIR "/shansolet.xpm");
const QString smallIconArt = QStringLiteral(SHANSOLET_PACKAGING_DIR "/icon-16.xpm");
const QString menuPicture = QStringLiteral(SHANSOLET_ART_DIR "/menu_picture.xpm");

QImage load(const QString& file)
{
    // An unreadable file is reported here but does not stop the test; the null image is passed on.
    QImage image(file);
    EXPECT_FALSE(image.isNull()) << file.toStdString();
    // RGB32 reads back with full alpha, just as qRgb builds its values, so the two compare equal
    // when the colours do.
    return image.convertToFormat(QImage::Format_RGB32);
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// The classic 16 colours the icon is drawn in.
const QSet<QRgb> vgaPalette = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

struct IconArt {
    const char* name;
    const QString* file;
    int size;
};

// GoogleTest finds this by the type's namespace and shows the name instead of the struct's raw
// bytes.
void PrintTo(const IconArt& art, std::ostream* out) { *out << art.name; }

class IconArtTest : public testing::TestWithParam<IconArt> {};

TEST_P(IconArtTest, isSquareOfItsSizeInVgaColours)
{
    const QImage art = load(*GetParam().file);
    EXPECT_EQ(art.size(), QSize(GetParam().size, GetParam().size));
    // Goes over distinct colours, so a stray one is reported once, however many pixels have it.
    for (const QRgb colour : coloursOf(art))
        EXPECT_TRUE(vgaPalette.contains(colour)) << QColor(colour).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Art, IconArtTest,
                         testing::Values(IconArt{"icon", &iconArt, 32},
                                         IconArt{"smallIcon", &smallIconArt, 16}),
                         [](const testing::TestParamInfo<IconArt>& info) { return info.param.name; });

// One installed size and the drawing it must repeat; the size has to be a whole multiple of the
// drawing's width.
struct ThemeIcon {
    int size;
    const QString* art;
};

void PrintTo(const ThemeIcon& icon, std::ostream* out) { *out << icon.size << "x" << icon.size; }

class ThemeIconTest : public testing::TestWithParam<ThemeIcon> {};

// Blurring shows as pixels that blend two neighbours of the art; a wrong scale as a shift.
TEST_P(ThemeIconTest, repeatsEveryArtPixelAsASquareBlock)
{
    const int size = GetParam().size;
    const QImage art = load(*GetParam().art);
    // Both places of %1 take the same number: 64 gives the directory 64x64.
    const QImage icon = load(QStringLiteral(SHANSOLET_ICON_DIR "/%1x%1/" SHANSOLET_APP_ID ".png").arg(size));
    // Must hold before the loop, which reads pixels up to this size.
    ASSERT_EQ(icon.size(), QSize(size, size));
    // How many icon pixels one art pixel covers each way: 64 / 32 = 2, so icon pixel (5, 3) must
    // equal art pixel (2, 1).
    const int block = size / art.width();
    // Counts the mismatches but describes the first alone, so that a blurred icon does not print
    // thousands of lines.
    int wrong = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (icon.pixel(x, y) != art.pixel(x / block, y / block) && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
    EXPECT_EQ(wrong, 0);
}

// Size 16 repeats its own drawing; the others enlarge the 32-pixel one by 1, 2, 4 and 8.
INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIconTest,
                         testing::Values(ThemeIcon{16, &smallIconArt}, ThemeIcon{32, &iconArt},
                                         ThemeIcon{64, &iconArt}, ThemeIcon{128, &iconArt},
                                         ThemeIcon{256, &iconArt}),
                         [](const testing::TestParamInfo<ThemeIcon>& info) {
                             // The generated names must differ from each other, which the sizes
                             // see to.
                             return "size" + std::to_string(info.param.size);
                         });

// The menu draws the colour of the bottom-left pixel transparent, so it must be the ground.
TEST(MenuPictureTest, showsMagentaStrokesOnAYellowGroundWithinTheMenuPalette)
{
    const QImage picture = load(menuPicture);
    EXPECT_EQ(picture.size(), QSize(100, 100));
    // Rows count from the top, so 99 is the last of 100 and this is the bottom-left pixel.
    EXPECT_EQ(picture.pixel(0, 99), qRgb(0xFF, 0xFF, 0x00));
    const QSet<QRgb> colours = coloursOf(picture);
    EXPECT_LE(colours.size(), 256);
    EXPECT_TRUE(colours.contains(qRgb(0xFF, 0x00, 0xFF)));
}

} // namespace
