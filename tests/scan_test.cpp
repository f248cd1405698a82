// Runs the program and checks the decisions of the parameter scan against an independent
// evaluation of the candidates with pow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the report program through a pipe and splits its standard output into lines, which the one
// test then reads by position. The test finds the scan table by its header text and walks the rows
// in step with its own candidate list. It replays the running best as it goes, to predict which
// rows carry the marker.
std::vector<std::string> report_lines() {
    std::vector<std::string> lines;
    FILE* report = popen("'" REPORT_PROGRAM "'", "r");
    if (report == nullptr) {
        ADD_FAILURE() << "cannot run " << REPORT_PROGRAM;
        // The empty result fails the test's check for the table, so no row is indexed.
        return lines;
    }
    std::string line;
    for (int c = std::fgetc(report); c != EOF; c = std::fgetc(report)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // pclose waits for the program to end and returns its wait status, which is 0 only for a
    // normal exit with code 0.
    EXPECT_EQ(pclose(report), 0) << REPORT_PROGRAM << " did not exit 0";
    return lines;
}

TEST(ParameterScan, MarksEveryRowThatBeatsTheRunningBest) {
    const double phi = 1.618033988749895;
    const double scale_factor = 1.0780070558126311;
    const double candidates[] = {0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45,
                                 0.50, 0.55, 0.60, 0.65, 0.70, 0.75, 0.65, 0.10, 0.15};
    constexpr std::size_t count = sizeof candidates / sizeof candidates[0];

    const std::vector<std::string> lines = report_lines();
    std::size_t header = 0;
    while (header < lines.size() && lines[header].find("Error from") == std::string::npos) {
        ++header;
    }
    // Without a header the loop stops at lines.size(), so this fails before any row is read.
    ASSERT_LT(header + 2 + count, lines.size()) << "no scan table in the report";
    const std::size_t first_row = header + 2;  // past the light rule under the header

    double best = 1e100;
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& row = lines[first_row + i];
        SCOPED_TRACE(row);
        const double a = candidates[i];
        const double difference = std::pow(phi, a) - scale_factor;
        // Strict, so an equal error does not win: 0.15 leaves about 0.0032, and its repeat in the
        // last row leaves the same.
        const bool beats = best > std::fabs(difference);
        if (beats) {
            best = std::fabs(difference);
            marked.push_back(i);
        }
        // Six printed decimals hold these candidates exactly, so 0.150000 parses to the same
        // double as 0.15.
        EXPECT_EQ(std::strtod(row.c_str(), nullptr), a);
        // The difference column starts after "  a.aaaaaa   v.vvvvvvvvvv     ".
        ASSERT_GT(row.size(), 30u);
        EXPECT_EQ(row[30], difference < 0 ? '-' : '+');
        const std::string marker = "  <-- BEST";
        // The size test comes first because the unsigned subtraction would wrap on a shorter row.
        const bool has_marker = row.size() >= marker.size() &&
                                row.compare(row.size() - marker.size(), marker.size(), marker) == 0;
        EXPECT_EQ(has_marker, beats);
    }
    // 0.05 beats the initial 1e100, then 0.10 and the first 0.15; the repeats tie and lose.
    EXPECT_EQ(marked, (std::vector<std::size_t>{0, 1, 2}));

    ASSERT_LT(first_row + count + 4, lines.size());
    EXPECT_EQ(lines[first_row + count + 2], "BEST FIT:");
    EXPECT_EQ(lines[first_row + count + 3], "  alpha = 0.150000");
}

}  // namespace
