#pragma once
// A redis-server of the tests' own: started on a free loopback port without persistence when
// first asked for, stopped when the test program ends. Tests skip when the program is missing.
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/redis/RedisConnection.h"

namespace Platform::Testing {

class RedisTestServer {
public:
    // The program's one server, started on first use.
    static RedisTestServer& Shared();
    // A server of its own, for a test that stops it; with a password, one that asks for it.
    explicit RedisTestServer(const std::string& password = {});
    ~RedisTestServer();
    void Stop();

    bool Running() const { return pid_ > 0; }
    // Why it is not running, for the skip message.
    const std::string& Problem() const { return problem_; }
    const RedisAddress& Address() const { return address_; }
    // A key prefix no other test of this program has used.
    static std::string FreshNamespace();
    static constexpr const char* TokenKeyVariable = "VANTOR_TOKEN_KEY";
    static constexpr const char* TestTokenKey = "test-deployment-token-key-0123456789";

private:
    int pid_ = 0;
    std::string problem_;
    RedisAddress address_;
};



namespace RedisTestServerDetail {

inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

} // namespace RedisTestServerDetail

inline RedisTestServer& RedisTestServer::Shared() {
    static RedisTestServer server;
    return server;
}

inline RedisTestServer::RedisTestServer(const std::string& password) {
    const std::string program = RedisTestServerDetail::FindProgram("redis-server");
    if (program.empty()) {
        problem_ = "redis-server is not installed (Debian package redis-server; scripts/setup.sh installs it)";
        return;
    }
    for (int attempt = 0; attempt < 3 && pid_ == 0; ++attempt) {
        const int port = RedisTestServerDetail::FreeLoopbackPort();
        if (port == 0) continue;
        const std::string portText = std::to_string(port);
        const pid_t child = ::fork();
        if (child == 0) {
            // A test program that crashes takes its server along.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            std::vector<const char*> argv{program.c_str(), "--save", "", "--appendonly", "no", "--port",
                                          portText.c_str(), "--bind", "127.0.0.1", "--daemonize", "no"};
            if (!password.empty()) {
                argv.push_back("--requirepass");
                argv.push_back(password.c_str());
            }
            argv.push_back(nullptr);
            ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        if (child < 0) break;
        address_ = {"127.0.0.1", port};
        address_.Password = password;
        // Ready once it answers; a port taken in between makes it exit, and we try another.
        for (int wait = 0; wait < 250; ++wait) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) break;
            try {
                RedisConnection probe(address_, 200);
                if (probe.Command({"PING"}).Text == "PONG") {
                    pid_ = child;
                    break;
                }
            } catch (const RedisError&) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    if (pid_ == 0) problem_ = "redis-server did not start on a loopback port";
    // The test deployment's token key, which the runs and commands that share the server (and
    // their child processes) take from the environment as a real deployment would.
    if (pid_ != 0) ::setenv(TokenKeyVariable, TestTokenKey, 0);
}

inline RedisTestServer::~RedisTestServer() { Stop(); }

inline void RedisTestServer::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
    problem_ = "stopped";
}

inline std::string RedisTestServer::FreshNamespace() {
    static int counter = 0;
    return "test" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

} // namespace Platform::Testing
