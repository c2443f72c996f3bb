// The random-input soak: tornvale_soak [--seed N] [--frames N] [--start fresh|rich|both]
// [--trace FILE]. Prints the run's figures; a fault prints one line with the seed, the start
// and the frame, so that the run can be replayed, and the status is 1.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "SoakRun.h"

namespace {

struct sigaction g_previous[NSIG];

void writeText(const char* text) {
    const std::size_t n = std::strlen(text);
    if (::write(STDOUT_FILENO, text, n) < 0) return;
}

void writeFailure(const char* reason) {
    char digits[24];
    long frame = soak::SoakRun::runningFrame();
    int at = sizeof digits - 1;
    digits[at] = '\0';
    do {
        digits[--at] = static_cast<char>('0' + frame % 10);
        frame /= 10;
    } while (frame > 0 && at > 0);
    writeText(soak::SoakRun::failurePrefix());
    writeText(digits + at);
    writeText(": ");
    writeText(reason);
    writeText("\n");
}

// A crash: the failure line, then what the signal would have done (the sanitizer's report,
// a core), through the handler that was there before.
void onCrash(int signal, siginfo_t* info, void*) {
    writeFailure(signal == SIGABRT ? "the program aborted (SIGABRT)" : strsignal(signal));
    ::sigaction(signal, &g_previous[signal], nullptr);
    // A fault comes back at once as the faulting instruction runs again; a signal sent from
    // outside (or an abort) is raised again.
    if (signal == SIGABRT || info->si_code <= 0) ::raise(signal);
}

void onAlarm(int) {
    writeFailure("the frame did not return within 60 s");
    ::_exit(1);
}

void installHandlers() {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action {};
        action.sa_sigaction = onCrash;
        action.sa_flags = SA_SIGINFO;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &g_previous[signal]);
    }
    struct sigaction alarm {};
    alarm.sa_handler = onAlarm;
    ::sigemptyset(&alarm.sa_mask);
    ::sigaction(SIGALRM, &alarm, nullptr);
}

int usage(const std::string& error) {
    std::cerr << "tornvale_soak: " << error << "\n"
              << "usage: tornvale_soak [--seed N] [--frames N] [--start fresh|rich|both] [--trace FILE]\n";
    return 2;
}

bool readNumber(const std::string& text, long& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    soak::SoakRun::Options options;
    std::vector<soak::SoakRun::Start> starts = {soak::SoakRun::Start::Fresh, soak::SoakRun::Start::Rich};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage("missing value for " + arg);
        const std::string value = argv[++i];
        if (arg == "--seed") {
            if (!readNumber(value, options.seed)) return usage("bad seed '" + value + "'");
        } else if (arg == "--frames") {
            if (!readNumber(value, options.frames)) return usage("bad frame count '" + value + "'");
        } else if (arg == "--start") {
            if (value == "fresh") starts = {soak::SoakRun::Start::Fresh};
            else if (value == "rich") starts = {soak::SoakRun::Start::Rich};
            else if (value == "both") starts = {soak::SoakRun::Start::Fresh, soak::SoakRun::Start::Rich};
            else return usage("bad start '" + value + "'");
        } else if (arg == "--trace") {
            options.trace = value;
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (!options.trace.empty() && starts.size() > 1) return usage("--trace needs one --start");
    installHandlers();
    int status = 0;
    for (soak::SoakRun::Start start : starts) {
        options.start = start;
        soak::SoakRun run(options);
        const bool passed = run.run();
        std::cout << run.summary();
        if (!passed) {
            std::cout << run.getm_sFailure() << "\n"
                      << "soak: the game's folder is kept at " << run.getm_sFolder() << "\n";
            status = 1;
        }
        std::cout.flush();
    }
    return status;
}
