// qxconc: a concordance of the texts of a folder through the libraries (see conc_job.h).
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "examples/concordance/conc_job.h"

int main(int argc, char** argv) {
    conc_job::TOptions o;
    std::string error;
    if (!conc_job::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
        std::fprintf(stderr, "qxconc: %s\n%s", error.c_str(), conc_job::Usage().c_str());
        return conc_job::exit_bad_input;
    }
    // The usage asked for is the output: nothing is searched or saved.
    if (o.usage)
        return conc_job::WriteUsage(stdout, stderr);
    o.progress = ::isatty(STDERR_FILENO) != 0;
    return conc_job::Run(o, stdout, stderr);
}
