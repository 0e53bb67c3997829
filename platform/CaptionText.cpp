#include "platform/CaptionText.h"

#include <QFontMetrics>
#include <algorithm>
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

// Each capital is measured on its own, which needs no shaping of the text.
TLineMetrics MeasureLine(const QFontMetrics& metrics) {
  static const QString accentedCapitals = QString::fromUtf8("ÁÉÍÓÖŐÚÜŰ");
  int top = 0;
  for (QChar capital : accentedCapitals) top = std::min(top, metrics.boundingRect(capital).top());
  int ascent = std::max(metrics.ascent(), -top);
  return {ascent, ascent + metrics.descent()};
}

// Loading the capitals' glyphs costs more than measuring a whole caption, and a label measures
// and draws its caption again and again: the line of each of the fonts used last is kept.
TLineMetrics LineMetricsOf(const QFont& font, const QFontMetrics& metrics) {
  struct TKnownLine {
    QString Font;
    qreal Dpi;
    TLineMetrics Line;
  };
  constexpr std::size_t Kept = 8;
  static std::vector<TKnownLine> known;  // the latest first
  QString key = font.key();
  qreal dpi = metrics.fontDpi();
  auto found = std::find_if(known.begin(), known.end(), [&](const TKnownLine& line) {
    return line.Font == key && line.Dpi == dpi;
  });
  if (found == known.end()) {
    if (known.size() == Kept) known.pop_back();
    found = known.insert(known.begin(), {key, dpi, MeasureLine(metrics)});
  }
  std::rotate(known.begin(), found, found + 1);
  return known.front().Line;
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
  int lineHeight = LineMetricsOf(font, metrics).Height;
  if (MeasuresAsSpace(caption)) return {metrics.horizontalAdvance(' '), lineHeight};
  int width = 0;
  std::vector<TCaptionLine> lines = SplitCaption(caption);
  for (const TCaptionLine& line : lines) width = std::max(width, LineWidth(line.Text, metrics));
  return {width, lineHeight * static_cast<int>(lines.size())};
}

void DrawCaption(QPainter& painter, const QRect& area, const QString& caption, const QFont& font,
                 Qt::Alignment alignment) {
  QFontMetrics metrics(font);
  TLineMetrics lineMetrics = LineMetricsOf(font, metrics);
  painter.setFont(font);
  int y = area.top();
  for (const TCaptionLine& line : SplitCaption(caption)) {
    int left = area.left();
    if (alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
      int width = LineWidth(line.Text, metrics);
      left += alignment & Qt::AlignRight ? area.width() - width : (area.width() - width) / 2;
    }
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
