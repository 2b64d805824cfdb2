/*
 * Starts a Python HTTP server as a child process and learns its port from the first line it
 * prints. Two pipes connect the processes: one carries the child's output and is closed once the
 * port is read, the other is the child's stdin and stays open as long as the object lives. The
 * destructor closes that pipe, sends SIGTERM and waits for the child. ClosedPort does the opposite
 * job and provides a port where nothing answers.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace orv::test {

namespace {

// Reads the first line the child prints, waiting at most `ms` for it.
std::string readLine(int fd, int ms) {
    std::string line;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) throw std::runtime_error("test server: no port within the time");
        char c = 0;
        // Reads one byte at a time, so nothing after the newline is taken. A result of 0 means
        // that every write end is closed, which happens when the child exits early.
        if (read(fd, &c, 1) != 1) throw std::runtime_error("test server: exited before its port");
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

TestHttpServer::TestHttpServer() {
    int out[2];
    int in[2];
    // Close-on-exec everywhere; the dup2 below gives the child its own stdin and stdout.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) {
        throw std::runtime_error("test server: pipe failed");
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);

    const std::string python = ORV_TEST_PYTHON;
    const std::string script = ORV_TEST_HTTP_SERVER;
    char* argv[] = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()), nullptr};
    const int rc = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // The parent must give up its own copy of the write end, or readLine would never see the end
    // of the output if the child died.
    close(out[1]);
    toChild_ = in[1];
    // posix_spawn returns the error number itself and does not report through errno.
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("test server: cannot start " + python);
    }
    try {
        port_ = std::stoi(readLine(out[0], 10000));
    } catch (...) {
        close(out[0]);
        throw;
    }
    close(out[0]);
}

TestHttpServer::~TestHttpServer() {
    if (toChild_ >= 0) close(toChild_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting collects the exit status; without it the child would remain as a zombie until
        // the test process ends.
        waitpid(pid_, nullptr, 0);
    }
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

ClosedPort::ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // sin_port is still 0, so bind lets the system pick a free port, and getsockname writes the
    // chosen one back into addr.
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("closed port: cannot bind");
    }
    port_ = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace orv::test
