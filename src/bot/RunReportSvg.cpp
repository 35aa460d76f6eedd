// The run as a chart: coins and stars over the run with a tick for each pad bought, the
// passengers that reached each stage in every minute, and the next goal the arrow showed. Plain SVG text with a generic font and no scripts, so any browser or viewer
// shows it as it is.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bot/RunReport.h"

namespace {

constexpr double kWidth = 960;
constexpr double kPlotLeft = 80;    // room for the left axis' labels
constexpr double kPlotRight = 880;  // and the right one's
constexpr double kMoneyTop = 100, kMoneyBottom = 300;
constexpr double kStagesTop = 380, kStagesBottom = 600;
constexpr double kLegendY = 660;
constexpr double kGoalTitleY = 692;  // the row of next goals, one cell a minute
constexpr double kGoalRowTop = 700, kGoalRowHeight = 16;
constexpr double kGoalLegendY = 736, kGoalLegendRowGap = 16;  // a swatch and name per goal
constexpr size_t kGoalLegendPerRow = 6, kGoalLegendRows = 3;   // more goals than this go unnamed
constexpr double kGoalLegendWidth = 135;
constexpr size_t kGoalLabelBytes = 16;
constexpr const char* kNoGoalColour = "#dddddd";
constexpr double kFooterY = 798;
constexpr double kErrorLineY = 818;
constexpr double kHeightWithoutErrors = 813, kHeightWithErrors = 833;
constexpr int kTargetTicksX = 10, kTargetTicksY = 5;
constexpr size_t kMarkersUpTo = 60;  // more minutes than this: lines without dots
constexpr size_t kBarsUpTo = 40;     // more minutes than this: the stages as lines, not bars
constexpr double kBarGroupShare = 0.8;  // of a minute's width; the rest parts the minutes
constexpr size_t kErrorShownBytes = 120;

constexpr const char* kAxisColour = "#444444";
constexpr const char* kGridColour = "#e3e3e3";
constexpr const char* kCoinColour = "#b8860b";
constexpr const char* kStarColour = "#7b3fb5";
constexpr const char* kUnlockColour = "#2e7d32";
constexpr const char* kUnlockGuideColour = "#d4ead5";
constexpr double kUnlockTick = 10;       // px the tick stands above the time axis
constexpr double kUnlockLabelGap = 13;   // px between labelled ticks: closer ones go unlabelled
constexpr size_t kUnlockLabelBytes = 18;  // a long pad name is cut

// A colour-blind-safe palette, one colour per stage of the road.
struct Stage {
  const char* label;
  int RunReport::Counters::*count;
  const char* colour;
  const char* dash;  // giving up is the one stage that is bad news
};
constexpr Stage kStages[] = {
    {"spawned", &RunReport::Counters::spawned, "#0072b2", ""},
    {"ticketed", &RunReport::Counters::ticketed, "#e69f00", ""},
    {"checked", &RunReport::Counters::checked, "#009e73", ""},
    {"seated", &RunReport::Counters::seated, "#cc79a7", ""},
    {"boarded", &RunReport::Counters::boarded, "#56b4e9", ""},
    {"gave up", &RunReport::Counters::gave_up, "#d55e00", "6 3"},
};

// Text for an SVG element or attribute: markup characters as entities, control characters
// (which XML does not allow) as spaces.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        out += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
    }
  }
  return out;
}

// At most `bytes` bytes, never ending inside a UTF-8 sequence.
std::string Shorten(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "\xE2\x80\xA6";  // an ellipsis
}

std::string Num(double v, int decimals = 1) {
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// "2.5" rather than "2.5000", "30" rather than "30.0".
std::string Short(double v) {
  std::string s = Num(v, 3);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `range` (> 0).
double NiceStep(double range, int ticks, bool whole) {
  const double raw = range / ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
  if (whole) step = std::max(1.0, std::round(step));
  return step;
}

// A linear axis from 0 to a rounded-up top; an all-zero series still gets a top of one step.
struct Axis {
  double top = 1, step = 1;
  Axis(double max_value, int ticks, bool whole) {
    const double range = std::max(max_value, whole ? 1.0 : 1e-9);
    step = NiceStep(range, ticks, whole);
    top = std::max(step, std::ceil(range / step - 1e-9) * step);
  }
  int Ticks() const { return static_cast<int>(std::llround(top / step)); }
  std::string Label(int i) const { return Short(i * step); }
};

class Svg {
 public:
  void Line(double x1, double y1, double x2, double y2, const char* colour, double width = 1) {
    out_ += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
            Num(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" + Num(width) + "\"/>\n";
  }
  void Text(double x, double y, std::string_view text, const char* anchor = "start", int size = 12,
            const char* colour = kAxisColour, const std::string& extra = "") {
    out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" + std::to_string(size) +
            "\" text-anchor=\"" + anchor + "\" fill=\"" + colour + "\"" + extra + ">" + Escape(text) +
            "</text>\n";
  }
  void Polyline(const std::vector<std::pair<double, double>>& points, const char* colour,
                const char* dash = "", double width = 2) {
    if (points.empty()) return;
    out_ += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" +
            Num(width) + "\" stroke-linejoin=\"round\"";
    if (*dash) out_ += " stroke-dasharray=\"" + std::string(dash) + "\"";
    out_ += " points=\"";
    for (const auto& [x, y] : points) out_ += Num(x) + "," + Num(y) + " ";
    out_ += "\"/>\n";
  }
  void Rect(double x, double y, double w, double h, const char* colour) {
    out_ += "<rect x=\"" + Num(x, 2) + "\" y=\"" + Num(y, 2) + "\" width=\"" + Num(w, 2) +
            "\" height=\"" + Num(h, 2) + "\" fill=\"" + colour + "\"/>\n";
  }
  void Circle(double x, double y, double r, const char* colour) {
    out_ += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(r) + "\" fill=\"" +
            colour + "\"/>\n";
  }
  void Raw(const std::string& s) { out_ += s; }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

// Maps run minutes and axis values onto one panel's plot area.
struct Panel {
  double top, bottom, x_max;
  double X(double minute) const { return kPlotLeft + (kPlotRight - kPlotLeft) * minute / x_max; }
  double Y(double value, const Axis& axis) const {
    return bottom - (bottom - top) * std::clamp(value / axis.top, 0.0, 1.0);
  }
};

void DrawFrame(Svg& svg, const Panel& p, const Axis& x_axis, const Axis& left, const char* left_name,
               const char* left_colour) {
  for (int i = 0; i <= left.Ticks(); ++i) {
    const double y = p.Y(i * left.step, left);
    svg.Line(kPlotLeft, y, kPlotRight, y, kGridColour);
    svg.Text(kPlotLeft - 6, y + 4, left.Label(i), "end", 11);
  }
  for (int i = 0; i <= x_axis.Ticks(); ++i) {
    const double x = p.X(i * x_axis.step);
    svg.Line(x, p.bottom, x, p.bottom + 5, kAxisColour);
    svg.Text(x, p.bottom + 18, x_axis.Label(i), "middle", 11);
  }
  svg.Line(kPlotLeft, p.top, kPlotLeft, p.bottom, kAxisColour);
  svg.Line(kPlotLeft, p.bottom, kPlotRight, p.bottom, kAxisColour);
  svg.Text((kPlotLeft + kPlotRight) / 2, p.bottom + 34, "simulated minutes", "middle", 12);
  const double mid = (p.top + p.bottom) / 2;
  svg.Text(24, mid, left_name, "middle", 12, left_colour,
           " transform=\"rotate(-90 24 " + Num(mid) + ")\"");
}

void LegendEntry(Svg& svg, double x, double y, const char* label, const char* colour,
                 const char* dash = "", bool box = false) {
  if (box)
    svg.Rect(x + 5, y - 11, 12, 12, colour);
  else
    svg.Polyline({{x, y - 4}, {x + 22, y - 4}}, colour, dash, 3);
  svg.Text(x + 28, y, label, "start", 12);
}

std::string Totals(const RunReport& report) {
  const RunReport::Counters& t = report.totals();
  return "spawned " + std::to_string(t.spawned) + " · ticketed " + std::to_string(t.ticketed) +
         " · checked " + std::to_string(t.checked) + " · seated " + std::to_string(t.seated) +
         " · boarded " + std::to_string(t.boarded) + " · gave up " + std::to_string(t.gave_up) +
         " · trains left " + std::to_string(t.trains_departed);
}

std::string Progress(const RunReport& report) {
  const RunReport::Standing& s = report.standing();
  std::string line = "coins " + std::to_string(s.coins) + " · spent " + std::to_string(s.coins_spent) +
                     " · cash machine paid " + std::to_string(s.atm_paid) +
                     " · pads bought " + std::to_string(s.unlocks) + " · stars " +
                     std::to_string(s.stars) + " · level " + std::to_string(s.level) +
                     " · tutorial step ";
  line += s.tutorial_step == RunReport::kNoTutorial ? "none" : std::to_string(s.tutorial_step);
  return line;
}

// A tick on the time axis for each pad bought, over a faint guide up the panel, labelled with
// its name and price while the labels have room (ticks closer than a label's height to the last
// labelled one stay bare). The labels wear a white halo so the lines they cross do not hide them.
void DrawUnlockGuides(Svg& svg, const RunReport& report, const Panel& p) {
  for (const RunReport::UnlockEvent& e : report.unlock_events())
    svg.Line(p.X(e.minute), p.top, p.X(e.minute), p.bottom, kUnlockGuideColour);
}

void DrawUnlockTicks(Svg& svg, const RunReport& report, const Panel& p) {
  double last_label_x = -1e9;
  for (const RunReport::UnlockEvent& e : report.unlock_events()) {
    const double x = p.X(e.minute);
    svg.Line(x, p.bottom - kUnlockTick, x, p.bottom, kUnlockColour, 2);
    if (x - last_label_x < kUnlockLabelGap) continue;
    last_label_x = x;
    const double y = p.bottom - kUnlockTick - 3;
    svg.Text(x + 4, y, Shorten(e.name, kUnlockLabelBytes) + " " + std::to_string(e.price), "start", 10,
             kUnlockColour,
             " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\" transform=\"rotate(-90 " +
                 Num(x + 4) + " " + Num(y) + ")\"");
  }
}

void DrawMoney(Svg& svg, const RunReport& report, const Axis& x_axis, double x_max) {
  const auto& timeline = report.timeline();
  int max_coins = report.start_standing().coins, max_stars = report.start_standing().stars;
  for (const auto& m : timeline) {
    max_coins = std::max(max_coins, m.standing.coins);
    max_stars = std::max(max_stars, m.standing.stars);
  }
  const Axis coins(max_coins, kTargetTicksY, true);
  const Axis stars(max_stars, kTargetTicksY, true);
  const Panel p{kMoneyTop, kMoneyBottom, x_max};

  svg.Text(kPlotLeft, kMoneyTop - 14, "Coins and stars", "start", 14, "#222222",
           " font-weight=\"bold\"");
  LegendEntry(svg, kPlotRight - 310, kMoneyTop - 14, "pad bought", kUnlockColour);
  LegendEntry(svg, kPlotRight - 190, kMoneyTop - 14, "coins", kCoinColour);
  LegendEntry(svg, kPlotRight - 90, kMoneyTop - 14, "stars", kStarColour);
  DrawFrame(svg, p, x_axis, coins, "coins", kCoinColour);
  // The stars' own axis on the right.
  svg.Line(kPlotRight, p.top, kPlotRight, p.bottom, kStarColour);
  for (int i = 0; i <= stars.Ticks(); ++i) {
    const double y = p.Y(i * stars.step, stars);
    svg.Line(kPlotRight, y, kPlotRight + 5, y, kStarColour);
    svg.Text(kPlotRight + 8, y + 4, stars.Label(i), "start", 11, kStarColour);
  }
  const double mid = (p.top + p.bottom) / 2;
  svg.Text(kWidth - 24, mid, "stars", "middle", 12, kStarColour,
           " transform=\"rotate(90 " + Num(kWidth - 24) + " " + Num(mid) + ")\"");

  if (timeline.empty()) {
    svg.Text((kPlotLeft + kPlotRight) / 2, mid, "no minute recorded", "middle", 13);
    return;
  }
  std::vector<std::pair<double, double>> coin_line{{p.X(0), p.Y(report.start_standing().coins, coins)}};
  std::vector<std::pair<double, double>> star_steps{{p.X(0), p.Y(report.start_standing().stars, stars)}};
  for (const auto& m : timeline) {
    coin_line.emplace_back(p.X(m.end_minute), p.Y(m.standing.coins, coins));
    // Stars are whole steps: the total holds until the minute in which it rose has ended.
    star_steps.emplace_back(p.X(m.end_minute), star_steps.back().second);
    star_steps.emplace_back(p.X(m.end_minute), p.Y(m.standing.stars, stars));
  }
  DrawUnlockGuides(svg, report, p);
  svg.Polyline(star_steps, kStarColour, "", 2);
  svg.Polyline(coin_line, kCoinColour, "", 2.5);
  if (timeline.size() <= kMarkersUpTo)
    for (size_t i = 1; i < coin_line.size(); ++i)
      svg.Circle(coin_line[i].first, coin_line[i].second, 3, kCoinColour);
  DrawUnlockTicks(svg, report, p);
}

// Long runs are drawn as lines through the average of each stretch of `window` minutes, so
// that a two-hour run reads as a trend, not as 120 spikes.
struct Stretch {
  double start = 0, end = 0;       // minutes of the run
  double per_minute[std::size(kStages)] = {};
};

std::vector<Stretch> Stretches(const std::vector<RunReport::Minute>& timeline, size_t window) {
  std::vector<Stretch> out;
  double start = 0;
  for (size_t i = 0; i < timeline.size(); i += window) {
    Stretch st;
    st.start = start;
    const size_t last = std::min(timeline.size(), i + window);
    for (size_t k = i; k < last; ++k)
      for (size_t s = 0; s < std::size(kStages); ++s) st.per_minute[s] += timeline[k].counts.*kStages[s].count;
    st.end = timeline[last - 1].end_minute;
    const double minutes = std::max(st.end - st.start, 1e-9);
    for (double& v : st.per_minute) v /= std::max(minutes, 1.0);
    start = st.end;
    out.push_back(st);
  }
  return out;
}

void DrawStages(Svg& svg, const RunReport& report, const Axis& x_axis, double x_max) {
  const auto& timeline = report.timeline();
  const bool bars = timeline.size() <= kBarsUpTo;
  const size_t window = bars ? 1 : (timeline.size() + kBarsUpTo - 1) / kBarsUpTo;
  const std::vector<Stretch> stretches = bars ? std::vector<Stretch>{} : Stretches(timeline, window);
  double most = 0;
  if (bars) {
    for (const auto& m : timeline)
      for (const Stage& s : kStages) most = std::max(most, static_cast<double>(m.counts.*s.count));
  } else {
    for (const Stretch& st : stretches)
      for (double v : st.per_minute) most = std::max(most, v);
  }
  const Axis counts(std::ceil(most), kTargetTicksY, true);
  const Panel p{kStagesTop, kStagesBottom, x_max};

  const std::string title = bars ? "Passengers per minute, by stage"
                                 : "Passengers per minute, by stage (average of each " +
                                       std::to_string(window) + " minutes)";
  svg.Text(kPlotLeft, kStagesTop - 14, title, "start", 14, "#222222", " font-weight=\"bold\"");
  DrawFrame(svg, p, x_axis, counts, "passengers per minute", kAxisColour);
  double legend_x = kPlotLeft;
  for (const Stage& s : kStages) {
    LegendEntry(svg, legend_x, kLegendY, s.label, s.colour, s.dash, bars);
    legend_x += 120;
  }
  if (timeline.empty()) {
    svg.Text((kPlotLeft + kPlotRight) / 2, (p.top + p.bottom) / 2, "no minute recorded", "middle", 13);
    return;
  }
  if (bars) {
    // Few minutes: a group of bars per minute, one per stage, in road order.
    constexpr double kStageCount = std::size(kStages);
    double start = 0;
    for (const auto& m : timeline) {
      const double x0 = p.X(start), x1 = p.X(m.end_minute);
      const double group = (x1 - x0) * kBarGroupShare;
      const double bar = group / kStageCount;
      double x = x0 + ((x1 - x0) - group) / 2;
      for (const Stage& s : kStages) {
        const double y = p.Y(m.counts.*s.count, counts);
        if (y < p.bottom) svg.Rect(x, y, bar, p.bottom - y, s.colour);
        x += bar;
      }
      start = m.end_minute;
    }
    return;
  }
  // Many minutes: a line per stage through the middle of each stretch.
  for (size_t s = 0; s < std::size(kStages); ++s) {
    std::vector<std::pair<double, double>> points;
    for (const Stretch& st : stretches)
      points.emplace_back(p.X((st.start + st.end) / 2), p.Y(st.per_minute[s], counts));
    svg.Polyline(points, kStages[s].colour, kStages[s].dash, 2);
    for (const auto& [x, y] : points) svg.Circle(x, y, 2.5, kStages[s].colour);
  }
}

// One cell a minute coloured by the arrow's target at the minute's end (grey: none), and a
// legend naming each target once, in the order the run first showed it.
void DrawGoals(Svg& svg, const RunReport& report, double x_max) {
  static constexpr const char* kGoalColours[] = {"#0072b2", "#e69f00", "#009e73", "#cc79a7", "#56b4e9",
                                                 "#d55e00", "#f0e442", "#7b3fb5", "#8c564b", "#17becf",
                                                 "#bcbd22", "#1f3a93"};
  std::vector<std::string> names;  // first shown first
  for (const RunReport::Minute& m : report.timeline())
    if (!m.standing.next_goal.empty() && std::find(names.begin(), names.end(), m.standing.next_goal) == names.end())
      names.push_back(m.standing.next_goal);
  auto colour_of = [&](const std::string& name) {
    if (name.empty()) return kNoGoalColour;
    const size_t index = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    return kGoalColours[index % std::size(kGoalColours)];
  };
  const Panel p{kGoalRowTop, kGoalRowTop + kGoalRowHeight, x_max};
  svg.Text(kPlotLeft, kGoalTitleY, "Next goal (the arrow's target at each minute's end)", "start", 12, "#222222",
           " font-weight=\"bold\"");
  double start = 0;
  for (const RunReport::Minute& m : report.timeline()) {
    const double x0 = p.X(start), x1 = p.X(m.end_minute);
    svg.Rect(x0, kGoalRowTop, std::max(x1 - x0, 0.5), kGoalRowHeight, colour_of(m.standing.next_goal));
    start = m.end_minute;
  }
  std::vector<std::string> legend{""};  // "none" first
  legend.insert(legend.end(), names.begin(), names.end());
  for (size_t i = 0; i < legend.size() && i < kGoalLegendRows * kGoalLegendPerRow; ++i) {
    const double x = kPlotLeft + static_cast<double>(i % kGoalLegendPerRow) * kGoalLegendWidth;
    const double y = kGoalLegendY + static_cast<double>(i / kGoalLegendPerRow) * kGoalLegendRowGap;
    const std::string label = legend[i].empty() ? "none" : Shorten(legend[i], kGoalLabelBytes);
    LegendEntry(svg, x, y, label.c_str(), colour_of(legend[i]), "", true);
  }
}

}  // namespace

std::string RunReport::ToSvg() const {
  const std::vector<std::string> errs = errors();
  const double height = errs.empty() ? kHeightWithoutErrors : kHeightWithErrors;
  double x_max = std::max(1.0, minutes());
  if (!timeline_.empty()) x_max = std::max(x_max, timeline_.back().end_minute);
  const Axis x_axis(x_max, kTargetTicksX, false);
  x_max = x_axis.top;

  Svg svg;
  svg.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  svg.Raw("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth, 0) + "\" height=\"" +
          Num(height, 0) + "\" viewBox=\"0 0 " + Num(kWidth, 0) + " " + Num(height, 0) +
          "\" font-family=\"sans-serif\">\n");
  const double run_minutes = std::round(minutes() * 1000) / 1000;
  const std::string title = "Whistlestop autoplay run: seed " + std::to_string(seed_) + ", " +
                            Short(run_minutes) + (run_minutes == 1 ? " minute" : " minutes");
  svg.Raw("<title>" + Escape(title) + "</title>\n");
  svg.Raw("<rect x=\"0\" y=\"0\" width=\"" + Num(kWidth, 0) + "\" height=\"" + Num(height, 0) +
          "\" fill=\"#ffffff\"/>\n");
  svg.Text(kPlotLeft, 32, title, "start", 18, "#222222", " font-weight=\"bold\"");
  svg.Text(kPlotLeft, 52, Totals(*this), "start", 12);
  svg.Text(kPlotLeft, 68, Progress(*this), "start", 12);

  DrawMoney(svg, *this, x_axis, x_max);
  DrawStages(svg, *this, x_axis, x_max);
  DrawGoals(svg, *this, x_max);

  const FrameStats stats = frame_us();
  svg.Text(kPlotLeft, kFooterY,
           std::to_string(frames_) + " frames · frame cost median " + Num(stats.median) +
               " µs, p99 " + Num(stats.p99) + " µs, max " + Num(stats.max) + " µs · " +
               std::to_string(errs.size()) + (errs.size() == 1 ? " error" : " errors"),
           "start", 12);
  if (!errs.empty())
    svg.Text(kPlotLeft, kErrorLineY, "first error: " + Shorten(errs.front(), kErrorShownBytes),
             "start", 12, "#b00020");
  svg.Raw("</svg>\n");
  return svg.str();
}
