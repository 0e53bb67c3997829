#pragma once

// How a label's caption is measured and drawn: one line per line feed, a single "&" marks the
// next character (underlined, no width of its own), "&&" is one "&", and tabs expand to stops
// every eight average character widths.
#include <QFont>
#include <QPainter>
#include <QSize>
#include <QString>

QSize MeasureCaption(const QString& caption, const QFont& font);
void DrawCaption(QPainter& painter, const QRect& area, const QString& caption, const QFont& font,
                 Qt::Alignment alignment);
