// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: writes the pixel-art icon as a PNG of a larger theme size, pixel for pixel.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Usage: scale_icon <picture> <size> <output.png>. Only whole multiples are allowed, and
// every source pixel becomes a square block, so the art stays as sharp as it was drawn.
int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <picture> <size> <output.png>\n", argv[0]);
        return EXIT_FAILURE;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return EXIT_FAILURE;
    }
    const int size = std::atoi(argv[2]);
    if (source.width() != source.height() || size < source.width() || size % source.width() != 0) {
        std::fprintf(stderr, "%s: %d is not a whole multiple of the %dx%d picture\n", argv[0], size,
                     source.width(), source.height());
        return EXIT_FAILURE;
    }
    const QImage scaled = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
