/*
 * Starts a program with adjusted environment variables, waits for the report it writes, sends it
 * input through xdotool, reads its processor time from /proc and ends it. The process id from
 * Spawn ties the steps together: the waiting, measuring and stopping functions all take it.
 * Nothing is kept here between calls, so the caller holds the id and passes it to Stop to end and
 * reap the child.
 */
#include "bench/game_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/steady_clock.h"

extern char** environ;

std::vector<std::string> GameSettings()
{
    return {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy",
            "CORVANEL_NO_MESSAGE_BOX=1"};
}

Launch Spawn(const std::string& program, const std::string& folder, const std::vector<std::string>& settings)
{
    // The environment array holds bare pointers into these strings, so the copy must stay
    // unchanged until posix_spawn has returned.
    std::vector<std::string> own = settings;
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // The name keeps its "=", so "PATH=" is not taken for a setting such as "PATHS=x". An
        // entry without "=" gives an empty name, which matches any setting, and is dropped.
        const std::string name = std::string(*variable).substr(0, std::string(*variable).find('=') + 1);
        const bool replaced = std::any_of(own.begin(), own.end(),
                                          [&](const std::string& setting) { return setting.rfind(name, 0) == 0; });
        if (!replaced)
            environment.push_back(*variable);
    }
    for (std::string& setting : own)
        environment.push_back(setting.data());
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()), nullptr};
    Launch launch;
    // Taken before the spawn, so that times counted from it include creating the process.
    launch.Spawned = SteadyNanoseconds();
    if (posix_spawn(&launch.Pid, program.c_str(), &actions, nullptr, arguments.data(), environment.data()) != 0)
        launch.Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return launch;
}

std::map<std::string, long long> WaitForReport(const std::string& path, pid_t pid, std::size_t lines)
{
    // 10000 tries with 2 ms of sleep each make the 20 seconds.
    for (int tries = 0; tries < 10000; ++tries) {
        // Reads the file afresh on each try; a half-written report yields too few names and is
        // read again.
        std::ifstream in(path);
        std::map<std::string, long long> values;
        std::string name;
        long long value = 0;
        while (in >> name >> value)
            values[name] = value;
        if (values.size() >= lines)
            return values;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return {};
        usleep(2000);
    }
    return {};
}

int Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 500; ++tries) {
        int status = 0;
        // A program that dies from a signal also gives -1, even within the 500 waits of 10 ms.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

bool Xdotool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv = {const_cast<char*>("xdotool")};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int64_t ProcessCpuNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return -1;
    int64_t total = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        // The first number is the thread's time on a processor. A thread that ended since the
        // listing cannot be read and adds nothing.
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        long long onCpu = 0;
        if (in >> onCpu)
            total += onCpu;
    }
    closedir(folder);
    return total;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
