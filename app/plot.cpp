/*
 * Draws a chart as a PNG through cairo: a title and legend, then panels one below another, each
 * with two series against a shared x axis, one scaled on the left and one on the right.
 * WriteBandPlot runs DrawBandPlot, which has DrawPanel work out ticks from the data before it
 * draws. The ticks define the scales, since PlotArea maps the first and last tick to the edges.
 * PlotPainter wraps one cairo context whose colour and font stay set between calls, so Ink and
 * Font come before the drawing they affect.
 */
#include "app/plot.h"

#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace bistro::app {

namespace {

constexpr int kHeaderHeight = 90;
constexpr double kLeftMargin = 95;
constexpr double kRightMargin = 95;
constexpr double kTopMargin = 40;
constexpr double kBottomMargin = 60;
constexpr double kBandAlpha = 0.25;
constexpr const char* kFont = "DejaVu Sans";

struct PlotColour {
  double r, g, b;
};
constexpr PlotColour kLeftColour{0.12, 0.42, 0.72};
constexpr PlotColour kRightColour{0.90, 0.45, 0.05};
constexpr PlotColour kInk{0.15, 0.15, 0.15};
constexpr PlotColour kGrid{0.88, 0.88, 0.88};

struct AxisRange {
  double min = 0.0;
  double max = 1.0;
};

// Tick marks at 1, 2 or 5 times a power of ten, about `count` over the range, which they
// then cover.
struct AxisTicks {
  double first = 0.0;
  double step = 1.0;
  int count = 0;
  double At(int i) const { return first + step * i; }
  double Last() const { return At(count - 1); }
};

// For 0 to 87 and a count of 6, the rough step is 17.4 and its power 10; 1 x 10 is too small, 2 x
// 10 is enough, so the ticks run 0, 20 and on to 100.
AxisTicks NiceTicks(AxisRange range, int count, bool whole) {
  // A span of zero would give a rough step of 0, whose logarithm is not finite; 5 to 5 becomes 5
  // to 6.
  if (!(range.max > range.min)) range.max = range.min + 1.0;
  const double rough = (range.max - range.min) / std::max(1, count - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  // Rounding can turn a small step such as 0.2 into 0, hence the lower limit of 1.
  if (whole) step = std::max(1.0, std::round(step));
  AxisTicks ticks;
  ticks.step = step;
  ticks.first = std::floor(range.min / step) * step;
  // The 1e-9 keeps a quotient that rounding left just above a whole number from adding a tick, and
  // the 1 counts the tick at the start.
  ticks.count = static_cast<int>(std::ceil((range.max - ticks.first) / step - 1e-9)) + 1;
  // XOf and YOf divide by the distance from first to last tick, which two ticks keep above zero.
  ticks.count = std::max(ticks.count, 2);
  return ticks;
}

std::string TickText(double value, double step) {
  const double magnitude = std::abs(value);
  if (magnitude >= 1e6) return fmt::format("{:g}M", value / 1e6);
  if (magnitude >= 1e4) return fmt::format("{:g}k", value / 1e3);
  if (step >= 1.0 || value == 0.0) return fmt::format("{:.0f}", value);
  return fmt::format("{:g}", value);
}

// Starts inverted so that the first value replaces the limit; if either list is empty the range
// stays inverted and the default 0 to 1 is returned.
AxisRange SpanOf(const std::vector<double>& low, const std::vector<double>& high) {
  AxisRange range{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
  for (const double v : low) range.min = std::min(range.min, v);
  for (const double v : high) range.max = std::max(range.max, v);
  if (range.min > range.max) return {};
  return range;
}

// The plot area of a panel and the scales that map values into it.
struct PlotArea {
  double left, right, top, bottom;
  AxisTicks xTicks;
  double XOf(double x) const {
    return left + (x - xTicks.first) / (xTicks.Last() - xTicks.first) * (right - left);
  }
  // cairo's y grows downwards, hence the subtraction from the bottom: with ticks 0 to 100 between
  // top 40 and bottom 340, 25 lands at 265. The ticks are passed in because both y axes share one
  // area.
  static double YOf(const AxisTicks& ticks, double y, double top, double bottom) {
    return bottom - (y - ticks.first) / (ticks.Last() - ticks.first) * (bottom - top);
  }
};

class PlotPainter {
 public:
  explicit PlotPainter(cairo_t* cr) : cr_(cr) {}

  void Ink(const PlotColour& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
  }
  void Font(double size, bool bold = false) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }
  // `align`: 0 puts the text's start at x, 0.5 its middle, 1 its end; y is the baseline.
  double Text(const std::string& text, double x, double y, double align = 0.0) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    cairo_move_to(cr_, x - extents.x_advance * align, y);
    cairo_show_text(cr_, text.c_str());
    return extents.x_advance;
  }
  // Text turned a quarter anticlockwise, centred on (x, y).
  void UprightText(const std::string& text, double x, double y) {
    // Moving the origin first makes the turn happen about (x, y); the restore keeps later drawing
    // upright.
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, -M_PI / 2);
    Text(text, 0, 0, 0.5);
    cairo_restore(cr_);
  }
  void Line(double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }
  void Box(double x, double y, double w, double h) {
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
  }

  // `low`, `middle` and `high` must be at least as long as `x`, whose size drives the loops.
  void Series(const PlotArea& frame, const AxisTicks& y, const BandSeries& series,
              const PlotColour& colour) {
    const auto yOf = [&](double v) { return PlotArea::YOf(y, v, frame.top, frame.bottom); };
    const std::size_t n = series.x.size();
    if (n == 0) return;
    Ink(colour, kBandAlpha);
    // One point encloses no area to fill, so its band is a thick vertical stroke from low to high.
    if (n == 1) {
      cairo_set_line_width(cr_, 6);
      cairo_move_to(cr_, frame.XOf(series.x[0]), yOf(series.low[0]));
      cairo_line_to(cr_, frame.XOf(series.x[0]), yOf(series.high[0]));
      cairo_stroke(cr_);
    } else {
      cairo_move_to(cr_, frame.XOf(series.x[0]), yOf(series.high[0]));
      for (std::size_t i = 1; i < n; ++i)
        cairo_line_to(cr_, frame.XOf(series.x[i]), yOf(series.high[i]));
      for (std::size_t i = n; i-- > 0;)
        cairo_line_to(cr_, frame.XOf(series.x[i]), yOf(series.low[i]));
      cairo_close_path(cr_);
      cairo_fill(cr_);
    }
    Ink(colour);
    cairo_set_line_width(cr_, 2.2);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr_, frame.XOf(series.x[0]), yOf(series.middle[0]));
    for (std::size_t i = 1; i < n; ++i)
      cairo_line_to(cr_, frame.XOf(series.x[i]), yOf(series.middle[i]));
    // A path of one point has no segment to stroke, so a small circle marks it.
    if (n == 1) cairo_arc(cr_, frame.XOf(series.x[0]), yOf(series.middle[0]), 3, 0, 2 * M_PI);
    cairo_stroke(cr_);
  }

 private:
  cairo_t* cr_;
};

void DrawLegend(PlotPainter& paint, const BandPlot& plot, double y) {
  // Drops a bracketed ending: "Money (coins)" becomes "Money". Without " (" find returns npos and
  // substr keeps the whole name.
  const auto name = [&](const BandSeries& s) { return s.name.substr(0, s.name.find(" (")); };
  if (plot.panels.empty()) return;
  const BandPanel& first = plot.panels.front();
  double x = kLeftMargin;
  paint.Font(13);
  for (const auto& [series, colour] :
       {std::pair{&first.left, kLeftColour}, std::pair{&first.right, kRightColour}}) {
    paint.Ink(colour);
    paint.Line(x, y - 5, x + 28, y - 5, 2.2);
    paint.Ink(kInk);
    x += 36 + paint.Text(name(*series) + ", " + plot.middleName, x + 36, y);
    x += 24;
    paint.Ink(colour, kBandAlpha);
    paint.Box(x, y - 12, 28, 14);
    paint.Ink(kInk);
    x += 36 + paint.Text(name(*series) + ", " + plot.bandName, x + 36, y);
    x += 40;
  }
}

void DrawPanel(PlotPainter& paint, const BandPlot& plot, const BandPanel& panel, double top) {
  PlotArea frame{kLeftMargin,
                 plot.width - kRightMargin,
                 top + kTopMargin,
                 top + plot.panelHeight - kBottomMargin,
                 {}};
  AxisRange xs{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
  for (const BandSeries* s : {&panel.left, &panel.right}) {
    for (const double x : s->x) xs = {std::min(xs.min, x), std::max(xs.max, x)};
  }
  if (xs.min > xs.max) xs = {};
  frame.xTicks = NiceTicks(xs, 8, false);
  AxisRange leftSpan = SpanOf(panel.left.low, panel.left.high);
  leftSpan.min = std::min(leftSpan.min, 0.0);
  const AxisTicks leftTicks = NiceTicks(leftSpan, 6, false);
  // Whole numbers from 0, with a step of room above the highest.
  AxisRange rightSpan = SpanOf(panel.right.low, panel.right.high);
  // A span of 2 to 4 becomes 0 to 5, which gives the ticks 0, 1, 2, 3, 4 and 5.
  rightSpan = {std::min(rightSpan.min, 0.0), rightSpan.max + 1.0};
  const AxisTicks rightTicks = NiceTicks(rightSpan, 6, true);

  paint.Font(15, true);
  paint.Ink(kInk);
  paint.Text(panel.title, frame.left, top + kTopMargin - 12);

  paint.Font(12);
  for (int i = 0; i < leftTicks.count; ++i) {
    const double y = PlotArea::YOf(leftTicks, leftTicks.At(i), frame.top, frame.bottom);
    paint.Ink(kGrid);
    paint.Line(frame.left, y, frame.right, y, 1);
    paint.Ink(kLeftColour);
    paint.Text(TickText(leftTicks.At(i), leftTicks.step), frame.left - 8, y + 4, 1.0);
  }
  // Right ticks get short marks instead of grid lines, as the two scales need not line up.
  for (int i = 0; i < rightTicks.count; ++i) {
    const double y = PlotArea::YOf(rightTicks, rightTicks.At(i), frame.top, frame.bottom);
    paint.Ink(kRightColour);
    paint.Line(frame.right, y, frame.right + 5, y, 1);
    paint.Text(TickText(rightTicks.At(i), rightTicks.step), frame.right + 8, y + 4);
  }
  for (int i = 0; i < frame.xTicks.count; ++i) {
    const double x = frame.XOf(frame.xTicks.At(i));
    paint.Ink(kInk);
    paint.Line(x, frame.bottom, x, frame.bottom + 5, 1);
    paint.Text(TickText(frame.xTicks.At(i), frame.xTicks.step), x, frame.bottom + 19, 0.5);
  }

  // Drawn after the grid and before the axis lines, so the bands cover the one and not the other.
  paint.Series(frame, leftTicks, panel.left, kLeftColour);
  paint.Series(frame, rightTicks, panel.right, kRightColour);

  paint.Ink(kInk);
  paint.Line(frame.left, frame.bottom, frame.right, frame.bottom, 1.2);
  paint.Line(frame.left, frame.top, frame.left, frame.bottom, 1.2);
  paint.Line(frame.right, frame.top, frame.right, frame.bottom, 1.2);
  paint.Font(13);
  paint.Text(plot.xAxis, (frame.left + frame.right) / 2, frame.bottom + 42, 0.5);
  paint.Ink(kLeftColour);
  paint.UprightText(panel.left.name, frame.left - 70, (frame.top + frame.bottom) / 2);
  paint.Ink(kRightColour);
  paint.UprightText(panel.right.name, frame.right + 62, (frame.top + frame.bottom) / 2);
}

bool DrawBandPlot(const BandPlot& plot, const std::filesystem::path& file, std::string& error) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, plot.width, plot.Height()),
      &cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                   &cairo_destroy);
  cairo_t* cr = context.get();
  // A new image surface is zeroed, which is black in RGB24.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PlotPainter paint(cr);
  paint.Font(19, true);
  paint.Ink(kInk);
  paint.Text(plot.title, kLeftMargin, 32);
  DrawLegend(paint, plot, 66);
  for (std::size_t i = 0; i < plot.panels.size(); ++i) {
    DrawPanel(paint, plot, plot.panels[i],
              kHeaderHeight + static_cast<double>(i) * plot.panelHeight);
  }
  cairo_surface_flush(surface.get());
  // A surface that could not be created is still returned, in an error state, so that failure is
  // reported here too.
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = file.string() + ": cannot be written (" + cairo_status_to_string(status) + ")";
    return false;
  }
  return true;
}

}  // namespace

// A plot without panels still gets the height of one.
int BandPlot::Height() const {
  return kHeaderHeight + panelHeight * static_cast<int>(std::max<std::size_t>(panels.size(), 1));
}

bool WriteBandPlot(const BandPlot& plot, const std::filesystem::path& file, std::string& error) {
  // DrawBandPlot has destroyed its surface and context by the time it returns, which the reset
  // below needs: cairo's static data must not be reset while cairo objects are in use. FcFini
  // comes last because cairo's font caches can hold fontconfig objects.
  const bool written = DrawBandPlot(plot, file, error);
  // The font caches would otherwise live to the end of the process.
  cairo_debug_reset_static_data();
  FcFini();
  return written;
}

}  // namespace bistro::app
