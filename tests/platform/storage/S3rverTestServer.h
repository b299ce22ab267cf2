#pragma once
// The tests' own S3-compatible server: s3rver (npm, installed by scripts/setup.sh into
// tools/s3rver), started on a free loopback port over a temporary folder with the "skins" bucket
// made, stopped when the test program ends. Tests skip with Problem() when it cannot start.
// The signing pair is the one the server accepts; it is test configuration, nowhere else.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/HttpTransfer.h"
#include "platform/storage/S3Settings.h"

namespace Platform::Testing {

namespace S3rverTestServerDetail {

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
    socklen_t len = sizeof(addr);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

} // namespace S3rverTestServerDetail

class S3rverTestServer {
public:
    static constexpr const char* Bucket = "skins";
    static constexpr const char* KeyId = "S3RVER";
    static constexpr const char* Secret = "S3RVER";

    static S3rverTestServer& Shared() {
        static S3rverTestServer server;
        return server;
    }

    S3rverTestServer() { Start(); }
    ~S3rverTestServer() { Stop(); }

    bool Running() const { return pid_ > 0; }
    const std::string& Problem() const { return problem_; }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Settings that sign with the server's pair; the region is any name the server takes.
    S3Settings Settings() const {
        S3Settings s;
        s.Endpoint = Endpoint();
        s.Region = "test-region";
        s.AccessKeyId = KeyId;
        s.SecretAccessKey = Secret;
        s.TimeoutSeconds = 10;
        s.ConnectTimeoutSeconds = 5;
        return s;
    }

    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
            problem_ = "stopped";
        }
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
            folder_.clear();
        }
    }

private:
    void Start() {
        const std::string script = std::string(VANTOR_SOURCE_DIR) + "/tools/s3rver/node_modules/s3rver/bin/s3rver.js";
        const std::string node = S3rverTestServerDetail::FindProgram("node");
        if (node.empty() || ::access(script.c_str(), R_OK) != 0) {
            problem_ = "s3rver is not installed (scripts/setup.sh installs it into tools/s3rver with npm; "
                       "needs the Debian packages nodejs and npm)";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-s3rver-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            problem_ = "no temporary folder for s3rver";
            return;
        }
        folder_ = pattern;
        for (int attempt = 0; attempt < 3 && pid_ == 0; ++attempt) {
            const int port = S3rverTestServerDetail::FreeLoopbackPort();
            if (port == 0) continue;
            const std::string portText = std::to_string(port);
            const pid_t child = ::fork();
            if (child == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGTERM);
                const int devnull = ::open("/dev/null", O_WRONLY);
                if (devnull >= 0) {
                    ::dup2(devnull, 1);
                    ::dup2(devnull, 2);
                }
                std::vector<const char*> argv{node.c_str(), script.c_str(), "--directory", folder_.c_str(),
                                              "--address", "127.0.0.1", "--port", portText.c_str(), "--silent",
                                              "--configure-bucket", Bucket, nullptr};
                ::execv(node.c_str(), const_cast<char* const*>(argv.data()));
                ::_exit(127);
            }
            if (child < 0) break;
            port_ = port;
            // Ready once the bucket answers; a port taken in between makes it exit, and we try another.
            for (int wait = 0; wait < 300; ++wait) {
                int status = 0;
                if (::waitpid(child, &status, WNOHANG) == child) break;
                HttpRequestLimits limits;
                limits.TimeoutSeconds = 1;
                limits.ConnectTimeoutSeconds = 1;
                const HttpExchange probe =
                    HttpTransfer::Send("HEAD", Endpoint() + "/" + Bucket, {}, {}, limits);
                if (probe.Answered() && probe.Status == 200) {
                    pid_ = child;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid_ == 0) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        }
        if (pid_ == 0) problem_ = "s3rver did not start on a loopback port";
    }

    int pid_ = 0;
    int port_ = 0;
    std::string problem_;
    std::string folder_;
};

} // namespace Platform::Testing
