#pragma once

#include <string>
#include <vector>

// Runs the current test again, alone, in a new process: for what a library
// sets up once per process (a driver list, a display, a library that is
// missing), which a test cannot undo in the process it shares with others.
namespace TestRerun
{
struct Result
{
    bool passed; // the test ran, passed and the process ended with 0
    std::string output;
};

// Whether this process was started by RunCurrentTestAlone.
bool IsRerun();

// Starts program (this test program, or a copy of it) with only the current
// test selected and the variables ("NAME=value") added to this process's
// environment, replacing those of the same name; waits for it to end.
Result RunCurrentTestAlone(const std::vector<std::string>& variables = {},
                           const std::string& program = "/proc/self/exe");

// The usual form: in the test's own process, runs the test again alone (with
// the variables), fails here when it failed there, and answers true, upon
// which the test returns; in that new process it answers false and the test
// goes on.
//     if (TestRerun::InANewProcess())
//         return;
bool InANewProcess(const std::vector<std::string>& variables = {});
}
