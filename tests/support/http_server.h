/*
 * Gives tests a real socket to post to, with the answers scripted in advance. The constructor
 * opens the listener on the test's thread and then starts a background thread, which accepts
 * connections and handles them one after another until the destructor stops it. Each complete
 * request is parsed, recorded and then met in the way its position in the sequence selects. The
 * recorded requests are shared by both threads under a mutex, so a test may read them while the
 * server is running.
 */
#pragma once
// A tiny HTTP server of the tests on 127.0.0.1: it takes one request per connection, records
// it (with its form fields decoded) and answers as told, one way per request in turn (the last
// way repeats). Ways: answer 200 or another status, never answer (hold the connection until
// the server stops), or hang up without a word.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// `ways` must hold at least one entry, since the last one is looked up as `size() - 1`.
class HttpServer {
public:
    // How the server meets a request: a status to answer with, or one of these.
    static constexpr int kSilent = -1;  // read the request, never answer
    static constexpr int kHangUp = -2;  // read the request, close the connection

    struct Request {
        std::string method, path, contentType, body;
        std::vector<std::pair<std::string, std::string>> fields;
        // The value of a field, or "(absent)".
        std::string Field(const std::string& name) const {
            for (const auto& [k, v] : fields)
                if (k == name) return v;
            return "(absent)";
        }
        // A field sent with an empty value counts as present.
        bool Has(const std::string& name) const { return Field(name) != "(absent)"; }
    };

    explicit HttpServer(std::vector<int> ways = {200}) : ways_(std::move(ways)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; `getsockname` below reads back which one it
        // was.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and the port are set and every member the thread uses
        // has been constructed.
        thread_ = std::thread([this] { Serve(); });
    }
    ~HttpServer() {
        // The thread sees the flag after its current poll or request. Only after the join may the
        // held connections be closed here, because until then the thread may still add to them.
        stop_ = true;
        thread_.join();
        for (int fd : held_)
            ::close(fd);
        ::close(listener_);
    }

    // A port on 127.0.0.1 where nothing listens (a server that is down).
    static int FreePort() {
        // The probe is given a port by the system and closes its listener on return, which leaves
        // the port without a server.
        HttpServer probe({200});
        return probe.port_;
    }

    int Port() const { return port_; }
    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/client/access";
    }
    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Returns a copy, so the caller can go through it while the server records more.
        return requests_;
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The wait is cut to 20 ms so that `stop_` is looked at regularly even when no client
            // comes.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            Handle(fd);
        }
    }

    void Handle(int fd) {
        Request request;
        // A request that breaks off is not recorded and uses up none of the ways.
        if (!Read(fd, request)) {
            ::close(fd);
            return;
        }
        int way;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            size_t n = requests_.size();
            // `n` is the number of requests before this one. With ways {500, 200} the first gets
            // 500, the second 200, and the third min(2, 1) = 1, so 200 again.
            way = ways_[std::min(n, ways_.size() - 1)];
            // Recorded before the answer goes out, so a client that has its answer can count on
            // finding the request in `Requests()`.
            requests_.push_back(std::move(request));
        }
        if (way == kSilent) {
            held_.push_back(fd);
            return;
        }
        if (way != kHangUp) {
            // The length of 2 matches the body "ok". MSG_NOSIGNAL keeps a client that has already
            // left from ending the test process with SIGPIPE.
            std::string reply = "HTTP/1.1 " + std::to_string(way) +
                                " Test\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }

    // Reads the head and the body (by its Content-Length); false when the client went away.
    static bool Read(int fd, Request& request) {
        std::string data;
        // Without a Content-Length `wanted` stays 0, and the request is complete as soon as its
        // head is.
        size_t headEnd = std::string::npos, wanted = 0;
        char buffer[4096];
        while (true) {
            if (headEnd == std::string::npos) {
                // Searches all the data so far, because the blank line may be split between two
                // reads.
                headEnd = data.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    ParseHead(data.substr(0, headEnd), request, wanted);
                    headEnd += 4;
                }
            }
            if (headEnd != std::string::npos && data.size() - headEnd >= wanted) break;
            pollfd readable{fd, POLLIN, 0};
            // Gives up after 2 s without new data, so a stalled client cannot block the thread for
            // good.
            if (::poll(&readable, 1, 2000) <= 0) return false;
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<size_t>(got));
        }
        request.body = data.substr(headEnd, wanted);
        request.fields = Decode(request.body);
        return true;
    }

    static void ParseHead(const std::string& head, Request& request, size_t& contentLength) {
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t space = first.find(' ');
        request.method = first.substr(0, space);
        // For "POST /client/access HTTP/1.1" the spaces are at 4 and 19, so the path is the 19 - 4
        // - 1 = 14 characters from 5.
        request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        // `at` stands on the line break before each header, hence the steps of 2. The head comes
        // without its closing blank line, so the last header runs to the end of the text.
        size_t at = lineEnd;
        while (at != std::string::npos && at < head.size()) {
            size_t next = head.find("\r\n", at + 2);
            std::string line =
                head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon), value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                // Header names may come in any case, so they are compared in lower case.
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (name == "content-length")
                    contentLength = std::strtoul(value.c_str(), nullptr, 10);
                if (name == "content-type") request.contentType = value;
            }
            at = next;
        }
    }

    static std::string Unescape(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    static std::vector<std::pair<std::string, std::string>> Decode(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> fields;
        size_t at = 0;
        while (at < body.size()) {
            size_t amp = body.find('&', at);
            std::string pair =
                body.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
            size_t eq = pair.find('=');
            fields.emplace_back(Unescape(pair.substr(0, eq)),
                                eq == std::string::npos ? "" : Unescape(pair.substr(eq + 1)));
            if (amp == std::string::npos) break;
            at = amp + 1;
        }
        return fields;
    }

    std::vector<int> ways_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<int> held_;
};

}  // namespace testsupport
