#pragma once

#include <sys/types.h>

#include <string>

namespace orv::test {

// The Python test server (http_test_server.py) as a child process on 127.0.0.1. It stops when
// this object goes (its stdin closes and it is killed), and by itself after two minutes.
class TestHttpServer {
  public:
    // Throws std::runtime_error when the server does not start within a few seconds.
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 that refuses connections for as long as this object lives: bound, never
// listening, so no other process can take it.
class ClosedPort {
  public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace orv::test
