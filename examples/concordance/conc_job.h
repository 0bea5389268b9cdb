// The concordance job of qxconc: walk a folder (zip entries included), read each text with the
// format detection, find the search words with the search engine, build and sort a
// concordance list, save it as a list file and load it back, paint the first screen of the
// list-window grid as a PNG, and print the concordance lines (KWIC) with a summary.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace conc_job {

// The picture: the grid's size, and the widths of its concordance and file columns, in pixels.
constexpr int32_t kPictureWidth = 1280;
constexpr int32_t kPictureHeight = 400;
constexpr int16_t kConcordanceWidth = 620;
constexpr int16_t kFileWidth = 190;
// The characters of context kept on each side of a hit.
constexpr int32_t kContextChars = 80;
// The files written into the output folder.
constexpr const char* kListFileStem = "concordance";
constexpr const char* kPictureName = "concordance.png";

struct TOptions {
    std::string folder = "examples/corpus";
    std::vector<std::string> words;
    std::string sort = "R1,R2,L1";
    std::string out = ".";
    std::string log;
    bool log_named = false;      // --log was given (an empty name is refused, not taken for none)
    bool progress = false;       // draw a progress bar on the error stream
    bool default_folder = false; // folder was not given, and is the default (it says so)
    bool usage = false;          // -h or --help: the usage is asked for, and nothing is run
    // --code-page: the page of the texts that are neither UTF-8 nor UTF-16; 0 where none is
    // given, for the default, which has such texts sniffed for another.
    uint32_t code_page = 0;
};

// Exit statuses.
enum : int { exit_ok = 0, exit_failed = 1, exit_bad_input = 2 };

// Reads the command line (after the program name) into o; false with a message in error.
// Before "--", an argument that begins with "-" (not "-" alone) and is no option's value is an
// option, and a search word holding "/" that names something or has a path's form is refused
// (one FOLDER is taken). -h or --help sets o.usage and ends the reading.
bool ParseArguments(const std::vector<std::string>& args, TOptions& o, std::string& error);
// The usage text.
std::string Usage();
// Prints the usage asked for on out: exit_ok, or exit_failed where it cannot be written whole,
// with the reason on err.
int WriteUsage(std::FILE* out, std::FILE* err);

// Runs the job: the KWIC lines and the summary go to out, messages and the progress bar to
// err. One of the exit statuses.
int Run(const TOptions& o, std::FILE* out, std::FILE* err);

// Why the output folder out, whose stat is st, cannot take the run's files: a name the save's
// temporary files would take past the system's path limit, or the current folder removed (a
// link count of 0 while out is relative and the current folder has no name); "" where it can.
std::string OutputFolderRefused(const std::string& out, const struct stat& st);

// The list file's name inside the output folder.
std::string ListFileName();

} // namespace conc_job
