// A web server on 127.0.0.1 for tests: handlers by path, run on the server's own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <string>
#include <thread>

namespace WebTest
{

// Listens on a free port of 127.0.0.1 until destroyed. Handlers run on the server thread.
// Stall(path) makes a path answer only when the server stops (a reply that never ends).
class LoopbackServer
{
public:
    LoopbackServer()
    {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer()
    {
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Server() { return _server; }
    std::string Url(const std::string& path = "") const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Answers `path` with `status` and `body`; `lastQuery` receives the raw query text.
    void Answer(const std::string& path, int status, std::string body, std::string* lastQuery = nullptr)
    {
        _server.Get(path,
                    [status, body, lastQuery](const httplib::Request& request, httplib::Response& response)
                    {
                        if (lastQuery != nullptr)
                        {
                            *lastQuery = Query(request);
                        }
                        response.status = status;
                        response.set_content(body, "application/json");
                    });
    }

    // Sends the headers, then never the body while the server runs.
    void Stall(const std::string& path)
    {
        _server.Get(path,
                    [this](const httplib::Request&, httplib::Response& response)
                    {
                        response.set_chunked_content_provider("application/json",
                                                              [this](size_t, httplib::DataSink& sink)
                                                              {
                                                                  while (!_stopping)
                                                                  {
                                                                      std::this_thread::sleep_for(
                                                                          std::chrono::milliseconds(5));
                                                                  }
                                                                  sink.done();
                                                                  return true;
                                                              });
                    });
    }

    // The query part of the request line as sent ("a=1&b=2"), undecoded.
    static std::string Query(const httplib::Request& request)
    {
        const auto mark = request.target.find('?');
        return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
    }

private:
    httplib::Server _server;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    int _port = 0;
};

} // namespace WebTest
