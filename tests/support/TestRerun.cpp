#include "TestRerun.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const char* const kRerunVariable = "LUMERANT_TEST_RERUN";

std::string NameOf(const std::string& variable)
{
    return variable.substr(0, variable.find('='));
}
}

namespace TestRerun
{
bool IsRerun()
{
    const char* value = std::getenv(kRerunVariable);
    return value && std::string(value) == "1";
}

Result RunCurrentTestAlone(const std::vector<std::string>& variables, const std::string& program)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();

    std::vector<std::string> added = variables;
    added.push_back(std::string(kRerunVariable) + "=1");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string name = NameOf(*entry);
        bool replaced = false;
        for (const std::string& variable : added)
            replaced = replaced || NameOf(variable) == name;
        if (!replaced)
            environment.push_back(*entry);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
        environmentPointers.push_back(&variable[0]);
    environmentPointers.push_back(nullptr);

    Result result{false, std::string()};
    int output[2];
    if (pipe(output) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    const char* arguments[] = {program.c_str(), filter.c_str(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char* const*>(arguments),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0)
    {
        close(output[0]);
        result.output = "cannot start " + program;
        return result;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(output[0], buffer, sizeof(buffer))) > 0)
        result.output.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                    result.output.find("[       OK ]") != std::string::npos;
    return result;
}

bool InANewProcess(const std::vector<std::string>& variables)
{
    if (IsRerun())
        return false;
    const Result child = RunCurrentTestAlone(variables);
    EXPECT_TRUE(child.passed) << child.output;
    return true;
}
}
