/*
 * Passes the arguments after the program name to runHost and returns its result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runHost(args, std::cout, std::cerr);
}
