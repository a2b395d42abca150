// HTTP transfers against a loopback server: bodies by length, chunks and close, statuses,
// cancellation and responses that break off or break the protocol.
#include "framework/services/http_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/loopback_server.h"

namespace Brio {
namespace {

// Runs transfers over loopback sockets and checks the result code and body that scripted responses
// lead to. The table test sends its rows through http_fetch(), which does one whole exchange with
// a fresh server and transfer. The other tests hold the transfer themselves, because they cancel
// it, destroy it, reuse it or look at its parsed address. The work goes on beside the test's own
// thread, so a final result is read only after WaitForCompletion().
struct HttpCase {
    const char* name;
    std::string response;
    int32_t result;
    std::string content;
};

int32_t http_fetch(const std::string& response, std::string* content = nullptr, std::string* request = nullptr) {
    sunvale_test::LoopbackServer server(response);
    // Declared after the server and so destroyed before it: the transfer never outlives its peer.
    HTTPTransfer transfer;
    transfer.SendRequest(server.address() + "/x", "GET /x HTTP/1.1\r\nHost: here\r\n\r\n");
    transfer.WaitForCompletion();
    transfer.UpdateStatus();
    // Copied whatever the result was, because several cases expect the part of the body that
    // arrived before a failure.
    if (content) *content = transfer.GetContent();
    if (request) *request = server.request();
    return transfer.GetResult();
}

TEST(HTTPTransfer, ResponsesGiveTheirResultAndBody) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string twenty_six = "abcdefghijklmnopqrstuvwxyz";
    // The numbers are 0 for a complete body, 3 for the 404, 4 for the redirect, 10 for a
    // connection that ends too early and 11 for a broken protocol. Chunk sizes are hexadecimal: 1a
    // is 26, the length of twenty_six, and the next chunk adds 3 bytes. In the last row size 2
    // takes "ab", then "c" stands where the line end must be, so the result is 11 but "ab" stays.
    // The body of a 404 is not kept.
    const HttpCase cases[] = {
        {"length", ok + "Content-Length: 5\r\n\r\nhello", 0, "hello"},
        {"length stops there", ok + "Content-Length: 3\r\n\r\nhello", 0, "hel"},
        {"chunked 1a", ok + "Transfer-Encoding: chunked\r\n\r\n1a\r\n" + twenty_six + "\r\n3\r\n123\r\n0\r\n\r\n", 0,
         twenty_six + "123"},
        {"chunk size padded", ok + "Transfer-Encoding: chunked\r\n\r\n 2 \r\nab\r\n0\r\n\r\n", 0, "ab"},
        {"gzip reads as chunks", ok + "Transfer-Encoding: gzip\r\n\r\n2\r\nab\r\n0\r\n\r\n", 0, "ab"},
        {"identity reads to close", ok + "Transfer-Encoding: identity\r\n\r\n2\r\nab", 0, "2\r\nab"},
        {"no length reads to close", ok + "Server: x\r\n\r\nall of it", 0, "all of it"},
        {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", 3, ""},
        {"302", "HTTP/1.0 302 Found\r\nLocation: /y\r\n\r\n", 4, ""},
        {"short by length", ok + "Content-Length: 10\r\n\r\nhello", 10, "hello"},
        {"no last chunk", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", 10, "ab"},
        {"cut in the headers", ok + "Content-Len", 10, ""},
        {"nothing at all", "", 10, ""},
        {"status line", "HTTP/1.1 2x0 OK\r\n\r\n", 11, ""},
        {"not http", "SMTP 220 hello\r\n\r\n", 11, ""},
        {"short status line", "HTTP/1.1 20\r\n\r\n", 11, ""},
        {"header without colon", ok + "Garbage\r\n\r\n", 11, ""},
        {"length not a number", ok + "Content-Length: 5x\r\n\r\nhello", 11, ""},
        {"length too large", ok + "Content-Length: 99999999999\r\n\r\n", 11, ""},
        {"chunk size not hex", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n", 11, ""},
        {"chunk extension", ok + "Transfer-Encoding: chunked\r\n\r\n2;x=1\r\nab\r\n0\r\n\r\n", 11, ""},
        {"chunk without its line end", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", 11, "ab"},
    };
    for (const HttpCase& c : cases) {
        std::string content;
        // The row's name is printed on failure, and EXPECT lets the remaining rows run.
        EXPECT_EQ(http_fetch(c.response, &content), c.result) << c.name;
        EXPECT_EQ(content, c.content) << c.name;
    }
}

TEST(HTTPTransfer, SendsTheRequestBytesAndKeepsTheLength) {
    sunvale_test::LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    HTTPTransfer transfer;
    const std::string request = "POST /p HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody";
    transfer.SendRequest(server.address(), request);
    transfer.WaitForCompletion();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultDone);
    EXPECT_EQ(transfer.GetContentLength(), 2);
    // The server must see exactly the bytes handed in, headers and body, with nothing added by the
    // transfer.
    EXPECT_EQ(server.request(), request);
}

TEST(HTTPTransfer, CancelEndsAWaitingTransfer) {
    sunvale_test::LoopbackServer server("", true);
    HTTPTransfer transfer;
    transfer.SendRequest(server.address(), "GET / HTTP/1.1\r\n\r\n");
    // Without this wait Cancel() could meet a transfer that is still connecting, and the test
    // would not cover one waiting for its response.
    server.wait_for_request();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultInProgress);
    transfer.Cancel();
    // The final result is read after the wait, so the test does not rely on Cancel() having
    // finished the work when it returns.
    transfer.WaitForCompletion();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultCancelled);
    EXPECT_FALSE(transfer.IsBusy());
    // A cancelled transfer keeps its result until Reset() makes it idle again.
    transfer.Reset();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultIdle);
}

TEST(HTTPTransfer, DestroyingWaitsForTheWorker) {
    sunvale_test::LoopbackServer server("", true);
    // Held by pointer so that it can be destroyed at a chosen moment, with the request sent and
    // the response still outstanding.
    auto transfer = std::make_unique<HTTPTransfer>();
    transfer->SendRequest(server.address(), "GET / HTTP/1.1\r\n\r\n");
    server.wait_for_request();
    transfer.reset();  // sanitizers catch a worker left touching the freed object
    SUCCEED();
}

TEST(HTTPTransfer, ConnectionFailures) {
    // A port bound but never listened on refuses connections.
    const int bound = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which makes bind() choose a free one; getsockname() then tells which.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length), 0);

    HTTPTransfer transfer;
    transfer.SendRequest("127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "GET / HTTP/1.1\r\n\r\n");
    transfer.WaitForCompletion();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultConnectFailed);
    ::close(bound);

    // The same object takes a new request after a failure. Nothing stands before the colon, so
    // there is no host to resolve.
    transfer.SendRequest(":80/x", "GET / HTTP/1.1\r\n\r\n");
    transfer.WaitForCompletion();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultResolveFailed);
}

TEST(HTTPTransfer, AResetDuringABodyReadToTheCloseIsAFailure) {
    // Part of a body without a length, then a reset instead of an orderly close.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening begins before the thread starts, so the client can connect even if accept() has
    // not been reached yet.
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::thread server([listener] {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[1024];
        // A stream may deliver the request in pieces, so they are gathered until the blank line
        // that ends the headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        // With no length given, the body runs until the connection closes; an orderly close here
        // would make this a complete response.
        const std::string part = "HTTP/1.1 200 OK\r\n\r\nthe first half";
        (void)!::send(client, part.data(), part.size(), MSG_NOSIGNAL);
        // Lingering switched on with a time of zero makes close() send a reset instead of the
        // normal end of stream.
        linger reset = {1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(client);
    });
    HTTPTransfer transfer;
    transfer.SendRequest("127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "GET / HTTP/1.1\r\n\r\n");
    transfer.WaitForCompletion();
    // The thread uses the listener, so it must end before the descriptor is closed.
    server.join();
    ::close(listener);
    // Any final failure passes; what matters is that half a body is not reported as done.
    EXPECT_NE(transfer.GetResult(), HTTPTransfer::kResultDone);
    EXPECT_NE(transfer.GetResult(), HTTPTransfer::kResultInProgress);
}

TEST(HTTPTransfer, AddressesSplitIntoProtocolHostPortAndPath) {
    struct Case {
        const char* address;
        const char* protocol;
        const char* host;
        int32_t port;
        const char* path;
    };
    // Without a protocol the field stays empty, without a path it becomes "/", and http without a
    // port gives 80. A port above 65535, such as 99999, comes out as 0.
    const Case cases[] = {
        {"reports.example:8080", "", "reports.example", 8080, "/"},
        {"http://reports.example/a/b.php", "http", "reports.example", 80, "/a/b.php"},
        {"https://h:443/x", "https", "h", 443, "/x"},
        {"h:99999", "", "h", 0, "/"},
    };
    for (const Case& c : cases) {
        HTTPTransfer transfer;
        const int32_t before = transfer.GetTransferId();
        transfer.PrepareAddress(c.address);
        EXPECT_EQ(transfer.GetProtocol(), c.protocol) << c.address;
        EXPECT_EQ(transfer.GetHost(), c.host) << c.address;
        EXPECT_EQ(transfer.GetPort(), c.port) << c.address;
        EXPECT_EQ(transfer.GetPath(), c.path) << c.address;
        // Preparing an address already counts as a new transfer: the id grows and the result reads
        // as in progress, though no request has been sent.
        EXPECT_GT(transfer.GetTransferId(), before);
        EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kResultInProgress);
    }
}

}  // namespace
}  // namespace Brio
