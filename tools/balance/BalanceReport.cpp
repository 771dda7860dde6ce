/*
 * Stores each player's figures as a small CSV file, gathers those rows into one summary and draws
 * the players' progress with gnuplot. WriteFigures has to run before PlayedHours and WriteSummary,
 * which read its files back, and all three share kFiguresHeader. Plot reads the sample and level
 * files that BalancePlayer::Write leaves in each plan's folder, so those must exist first.
 */
#include "tools/balance/BalanceReport.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace balance {
namespace {

// The column order must match what WriteFigures puts out, and PlayedHours relies on played_hours
// being the fifth. Changing this text makes PlayedHours reject files written under the old header.
constexpr const char* kFiguresHeader =
    "player,strategy,absence_min,seed,played_hours,first_upgrade_run,longest_wait_first_hour_min,"
    "line_play_hours,line_days,hook_play_hours,hook_days,offline_play_hours,offline_days";
// A figures file is a header and a row of numbers: anything longer is not one of ours.
constexpr std::streamsize kMostFiguresBytes = 4096;
// In place of a file suffix: the line's rows of a player's levels file.
const std::string kLineRowsOf = "line rows";
constexpr const char* kColours[] = {"#1b9e77", "#d95f02", "#7570b3", "#e7298a"};

// A missing value becomes an empty cell, so it cannot be mistaken for 0. The scale converts units:
// 36 hours with 1/24 gives 1.5 days.
std::string Optional(const std::optional<double>& value, double scale = 1.0) {
    if (!value) return "";
    std::ostringstream text;
    text << *value * scale;
    return text.str();
}

std::string FiguresFile(const BalancePlayer::Plan& plan) {
    return plan.folder + "/" + plan.name + "-figures.csv";
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// One colour for each strategy, in the order they first appear.
std::map<int, const char*> ColoursByStrategy(const std::vector<BalancePlayer::Plan>& plans) {
    std::map<int, const char*> colours;
    // The size is read before the insertion, so the first strategy takes colour 0 and the next new
    // one colour 1. try_emplace leaves a strategy that already has a colour alone, and a fifth
    // strategy would start the colours over.
    for (const BalancePlayer::Plan& plan : plans)
        colours.try_emplace(static_cast<int>(plan.strategy), kColours[colours.size() % std::size(kColours)]);
    return colours;
}

// One curve per plan: its strategy's colour, solid with absences and dashed without.
std::string Curves(const std::vector<BalancePlayer::Plan>& plans, const std::string& suffix,
                   const std::string& columns, const std::string& width, bool key) {
    const std::map<int, const char*> colours = ColoursByStrategy(plans);
    std::string curves;
    for (const BalancePlayer::Plan& plan : plans) {
        // Only plans with the first plan's seed get a title, so running the same strategies under
        // several seeds doesn't repeat entries in the key.
        const std::string title = key && plan.seed == plans.front().seed
                                      ? "title '" + std::string(game::AutoplayStrategy::Name(plan.strategy)) +
                                            (plan.absenceMinutes > 0.0 ? ", with absences'" : ", non-stop'")
                                      : "notitle";
        // A leading `<` makes gnuplot read the output of a command. Here grep drops the hook and
        // offline rows, which share the levels file with the line's.
        const std::string source = suffix == kLineRowsOf
                                       ? "< grep ^line, " + plan.folder + "/" + plan.name + "-levels.csv"
                                       : plan.folder + "/" + plan.name + suffix;
        // Curves are joined by a comma and a backslash at the line end, so gnuplot reads them as
        // one plot command. The first gets no separator.
        curves += (curves.empty() ? "" : ", \\\n     ") + Quoted(source) + " using " + columns +
                  " with lines lw " + width + " dt " + (plan.absenceMinutes > 0.0 ? "1" : "2") + " lc rgb '" +
                  colours.at(static_cast<int>(plan.strategy)) + "' " + title;
    }
    return curves;
}

void WriteScript(std::ostream& gp, const std::string& out, const std::vector<BalancePlayer::Plan>& plans) {
    gp << "set datafile separator ','\nset key left top\nset grid\n"
          "set terminal pngcairo size 1400,1800 font 'DejaVu Sans,11'\n"
       << "set output " << Quoted(out + "/balance-progress.png") << "\n"
       << "set multiplot layout 5,1 title 'Progress over play time'\nset xlabel 'hours of play'\n";
    // The numbers are column positions in the samples file. A logarithmic axis has no place for 0,
    // so an empty purse is drawn as 1.
    const std::pair<const char*, const char*> panels[] = {{"money ($, log)", "1:($4 > 0 ? $4 : 1)"},
                                                          {"line level", "1:5"},
                                                          {"hook level", "1:6"},
                                                          {"offline level", "1:7"},
                                                          {"depth (m)", "1:8"}};
    bool first = true;
    for (const auto& [label, columns] : panels) {
        // Settings last from one plot to the next, so the log scale of the money panel has to be
        // switched off for the others. Only that first panel carries the key.
        gp << (first ? "set logscale y\n" : "unset logscale y\n") << "set ylabel '" << label << "'\n"
           << "plot " << Curves(plans, ".csv", columns, "1.5", first) << "\n";
        first = false;
    }
    gp << "unset multiplot\n"
       << "set terminal pngcairo size 1400,800 font 'DejaVu Sans,12'\n"
       << "set output " << Quoted(out + "/balance-line-levels.png") << "\n"
       << "set title 'Time to each line level'\nset xlabel 'line level'\nset ylabel 'hours of play'\n"
       << "plot " << Curves(plans, kLineRowsOf, "2:3", "1.5", true) << "\n";
    // The last panel left the axis linear, so the log scale is set again here. Values of 0 become
    // NaN and are left out, unlike money above. The second set of curves joins the same plot
    // command, untitled because the first has already named the strategies.
    gp << "set output " << Quoted(out + "/balance-income.png") << "\n"
       << "set title 'Income per minute: playing (thin, mean of the last 10 minutes) and offline (thick, per "
          "minute away)'\nset xlabel 'hours of play'\nset ylabel '$ per minute (log)'\nset logscale y\n"
       << "plot " << Curves(plans, ".csv", "1:($13 > 0 ? $13 : NaN)", "1.5", true) << ", \\\n     "
       << Curves(plans, ".csv", "1:($12 > 0 ? $12 : NaN)", "4", false) << "\n";
}

}  // namespace

bool BalanceReport::WriteFigures(const BalancePlayer::Plan& plan, const BalancePromises::Figures& figures,
                                 double playedHours) {
    std::ofstream file(FiguresFile(plan));
    file << kFiguresHeader << '\n'
         << plan.name << ',' << game::AutoplayStrategy::Name(plan.strategy) << ',' << plan.absenceMinutes
         << ',' << plan.seed << ',' << playedHours << ','
         << (figures.firstUpgradeRun ? std::to_string(*figures.firstUpgradeRun) : "") << ','
         << figures.longestWaitMinutes;
    // Each upgrade line adds two cells, hours of play and calendar days, in the order of the
    // header.
    for (std::size_t line = 0; line < figures.playHours.size(); ++line)
        file << ',' << Optional(figures.playHours[line]) << ','
             << Optional(figures.calendarHours[line], 1.0 / 24.0);
    file << '\n';
    return static_cast<bool>(file);
}

std::optional<double> BalanceReport::PlayedHours(const BalancePlayer::Plan& plan) {
    std::ifstream file(FiguresFile(plan));
    std::string header;
    std::string row;
    // The header is compared in full before the row is read, so a file with other columns is
    // turned away and its fifth cell is never taken for played hours.
    if (!std::getline(file, header) || header != kFiguresHeader || !std::getline(file, row) ||
        static_cast<std::streamsize>(row.size()) > kMostFiguresBytes) {
        std::cerr << "balance: " << FiguresFile(plan) << ": not a figures file\n";
        return std::nullopt;
    }
    std::istringstream fields(row);
    std::string field;
    // The loop has no body because reading is all it does: for a full row it stops with `field`
    // holding the fifth cell.
    for (int column = 0; column < 5 && std::getline(fields, field, ','); ++column) {
    }
    char* end = nullptr;
    const double hours = std::strtod(field.c_str(), &end);
    // strtod leaves `end` at the start when it finds no number and on the first leftover character
    // otherwise, so both empty cells and `3x` fail. It also accepts `nan` and `inf`, hence
    // isfinite. The extra hour leaves room for winding down after the limit: a plan of 8 hours
    // accepts up to 9.
    if (end == field.c_str() || *end != '\0' || !std::isfinite(hours) || hours < 0.0 ||
        hours > plan.playHours + 1.0) {
        std::cerr << "balance: " << FiguresFile(plan) << ": played hours '" << field << "' not within 0 to "
                  << plan.playHours + 1.0 << "\n";
        return std::nullopt;
    }
    return hours;
}

bool BalanceReport::WriteSummary(const std::string& out, const std::vector<BalancePlayer::Plan>& plans) {
    std::ofstream summary(out + "/summary.csv");
    summary << kFiguresHeader << '\n';
    for (const BalancePlayer::Plan& plan : plans) {
        std::ifstream file(FiguresFile(plan));
        std::string line;
        // The first line is each file's own header, read only to skip it. A player without a row
        // of figures is left out of the summary and does not make it fail.
        std::getline(file, line);
        if (std::getline(file, line) && static_cast<std::streamsize>(line.size()) <= kMostFiguresBytes)
            summary << line << '\n';
    }
    return static_cast<bool>(summary);
}

bool BalanceReport::Plot(const std::string& out, const std::vector<BalancePlayer::Plan>& plans) {
    const std::string script = out + "/plots.gp";
    {
        // The inner scope closes the script before gnuplot starts. Otherwise its last part could
        // still sit in the stream's buffer and gnuplot would read a cut-off file.
        std::ofstream gp(script);
        WriteScript(gp, out, plans);
        if (!gp) return false;
    }
    const std::string command = "gnuplot " + Quoted(script);
    if (std::system(command.c_str()) != 0) {
        std::cerr << "balance: '" << command
                  << "' failed (is gnuplot installed? scripts/setup.sh installs it)\n";
        return false;
    }
    return true;
}

}  // namespace balance
