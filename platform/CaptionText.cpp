#include "platform/CaptionText.h"

#include <QFontMetrics>
#include <vector>

namespace {

struct TCaptionLine {
  QString Text;
  int UnderlineAt = -1;  // index into Text of the marked character
};

std::vector<TCaptionLine> SplitCaption(const QString& caption) {
  std::vector<TCaptionLine> lines(1);
  for (qsizetype at = 0; at < caption.size(); ++at) {
    QChar c = caption[at];
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '&') {
      if (at + 1 < caption.size() && caption[at + 1] == '&') {
        lines.back().Text += '&';
        ++at;
      } else if (at + 1 < caption.size() && caption[at + 1] != '\n') {
        lines.back().UnderlineAt = static_cast<int>(lines.back().Text.size());
      }
    } else {
      lines.back().Text += c;
    }
  }
  return lines;
}

// One line of the font, tall enough for the accents over capitals, which some faces draw above
// their nominal ascent.
struct TLineMetrics {
  int Ascent;
  int Height;
};

TLineMetrics LineMetricsOf(const QFontMetrics& metrics) {
  static const QString accentedCapitals = QString::fromUtf8("ÁÉÍÓÖŐÚÜŰ");
  int ascent = std::max(metrics.ascent(), -metrics.tightBoundingRect(accentedCapitals).top());
  return {ascent, ascent + metrics.descent()};
}

bool MeasuresAsSpace(const QString& caption) { return caption.isEmpty() || caption == "&"; }

int TabWidth(const QFontMetrics& metrics) { return 8 * metrics.averageCharWidth(); }

// Calls draw(x, segment) for each run between tabs and returns the line's width.
template <class TDraw>
int LayOutLine(const QString& text, const QFontMetrics& metrics, TDraw draw) {
  int x = 0;
  int tab = std::max(TabWidth(metrics), 1);
  const QStringList segments = text.split('\t');
  for (qsizetype index = 0; index < segments.size(); ++index) {
    if (index > 0) x = (x / tab + 1) * tab;
    draw(x, segments[index]);
    x += metrics.horizontalAdvance(segments[index]);
  }
  return x;
}

int LineWidth(const QString& text, const QFontMetrics& metrics) {
  return LayOutLine(text, metrics, [](int, const QString&) {});
}

}  // namespace

QSize MeasureCaption(const QString& caption, const QFont& font) {
  QFontMetrics metrics(font);
  int lineHeight = LineMetricsOf(metrics).Height;
  if (MeasuresAsSpace(caption)) return {metrics.horizontalAdvance(' '), lineHeight};
  int width = 0;
  std::vector<TCaptionLine> lines = SplitCaption(caption);
  for (const TCaptionLine& line : lines) width = std::max(width, LineWidth(line.Text, metrics));
  return {width, lineHeight * static_cast<int>(lines.size())};
}

void DrawCaption(QPainter& painter, const QRect& area, const QString& caption, const QFont& font,
                 Qt::Alignment alignment) {
  QFontMetrics metrics(font);
  TLineMetrics lineMetrics = LineMetricsOf(metrics);
  painter.setFont(font);
  int y = area.top();
  for (const TCaptionLine& line : SplitCaption(caption)) {
    int width = LineWidth(line.Text, metrics);
    int left = area.left();
    if (alignment & Qt::AlignHCenter) left += (area.width() - width) / 2;
    if (alignment & Qt::AlignRight) left += area.width() - width;
    int baseline = y + lineMetrics.Ascent;
    LayOutLine(line.Text, metrics, [&](int x, const QString& segment) {
      painter.drawText(left + x, baseline, segment);
    });
    if (line.UnderlineAt >= 0 && line.UnderlineAt < line.Text.size()) {
      QString before = line.Text.left(line.UnderlineAt);
      int start = left + LineWidth(before, metrics);
      int end = left + LineWidth(line.Text.left(line.UnderlineAt + 1), metrics);
      int underlineY = baseline + metrics.underlinePos();
      painter.drawLine(start, underlineY, end - 1, underlineY);
    }
    y += lineMetrics.Height;
  }
}
