// Starts a program of ours as a child process, its output going to files, for the tests that run
// the game program as a whole.
#pragma once

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace TestSupport
{

struct ChildSpec
{
    // The program's path first, then its arguments.
    std::vector<std::string> args;
    // Variables set (or replaced) in the child's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // Files that receive the child's standard output and error (created or emptied).
    std::string out;
    std::string err;
    // Not 0: the child takes this user and group id before it starts the program.
    uid_t user = 0;
};

// Forks and runs the program; returns the child's pid, or -1 when fork fails. Everything the
// child needs is prepared before the fork, so the child only opens, duplicates and executes. The
// child exits with 126 when it cannot take the user, 127 when the program cannot be started.
inline pid_t SpawnChild(const ChildSpec& spec)
{
    std::vector<std::string> variables;
    for (const auto& [name, value] : spec.environment)
    {
        variables.push_back(name + "=" + value);
    }
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const char* equals = std::strchr(*entry, '=');
        const std::size_t length =
            equals != nullptr ? static_cast<std::size_t>(equals - *entry) : std::strlen(*entry);
        bool replaced = false;
        for (const auto& [name, value] : spec.environment)
        {
            replaced = replaced || (name.size() == length && std::strncmp(*entry, name.c_str(), length) == 0);
        }
        if (!replaced)
        {
            variables.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
    {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = spec.args;
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        const int outFd = ::open(spec.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(spec.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (spec.user != 0 && (::setgid(spec.user) != 0 || ::setuid(spec.user) != 0))
        {
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

} // namespace TestSupport
