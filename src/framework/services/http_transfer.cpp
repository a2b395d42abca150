// HTTP/1.1 over a plain TCP connection on a worker thread: status, headers, and a body read by
// its length, in chunks, or up to the close of the connection.
#include "framework/services/http_transfer.h"

#include <cstdlib>

#include "framework/services/text_utils.h"
#include "platform/net/socket.h"

namespace Brio {

namespace {

// Sends one prepared request from a worker thread and turns the bytes that come back into a body
// and a result code. SendRequest clears the old transfer, splits the address and starts Run, which
// resolves, connects, sends, and feeds what it receives to HttpResponseReader. The reader is a
// state machine that writes straight into the transfer's content. Fail and Cancel both set mStop,
// which Run tests between steps, while the caller polls the atomic result.
std::atomic<int32_t> g_next_transfer_id{1};

int32_t next_transfer_id() { return g_next_transfer_id.fetch_add(1); }

// A header section longer than this without its end is not a response we can read.
constexpr std::size_t kMaxHeaderLine = 64 * 1024;

bool http_starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Reads the response as it arrives and decides the result: done, a refused status, or a
// protocol fault. What the body holds goes to `content`.
class HttpResponseReader {
public:
    explicit HttpResponseReader(std::string& content, int32_t& contentLength)
        : mContent(content), mContentLength(contentLength) {}

    // Feeds received bytes; answers false once the response has ended (see result()).
    bool Feed(const char* data, std::size_t size) {
        mPending.append(data, size);
        while (mState != State::ended) {
            const std::size_t before = mPending.size() - mAt;
            const State stateBefore = mState;
            Step();
            // A step that neither changed state nor consumed a byte can do nothing more with the
            // data at hand. Without this test a half-received line would loop forever.
            if (mState == stateBefore && mPending.size() - mAt == before) break;  // needs more bytes
        }
        // Drop what was consumed once it is most of the buffer.
        if (mAt > 4096 && mAt * 2 > mPending.size()) {
            // Erasing moves the remaining bytes, so it waits until that is cheap: with 5000 of
            // 8000 bytes consumed, 3000 move. The offset must return to 0 with it.
            mPending.erase(0, mAt);
            mAt = 0;
        }
        return mState != State::ended;
    }

    // The peer closed the connection (or receiving failed).
    void Closed() {
        if (mState == State::ended) return;
        // Only a body without a known length may end by closing; in the other states bytes are
        // still owed.
        End(mState == State::bodyToClose ? HTTPTransfer::kResultDone : HTTPTransfer::kResultTruncated);
    }

    bool Ended() const { return mState == State::ended; }
    int32_t Result() const { return mResult; }

private:
    enum class State { statusLine, headers, chunkSize, chunkData, chunkEnd, bodyByLength, bodyToClose, ended };

    void End(int32_t result) {
        mResult = result;
        mState = State::ended;
    }

    // The next line without its "\r\n", or false when it has not all arrived.
    bool NextLine(std::string& line) {
        const std::size_t end = mPending.find("\r\n", mAt);
        if (end == std::string::npos) {
            // The limit applies to a single unfinished line, chunk-size lines included. End
            // changes the state, so the caller can simply return on false and Feed's loop stops.
            if (mPending.size() - mAt > kMaxHeaderLine) End(HTTPTransfer::kResultMalformed);
            return false;
        }
        line.assign(mPending, mAt, end - mAt);
        mAt = end + 2;
        return true;
    }

    std::size_t Available() const { return mPending.size() - mAt; }

    void TakeBody(std::size_t count) {
        mContent.append(mPending, mAt, count);
        mAt += count;
    }

    void Step() {
        std::string line;
        switch (mState) {
        case State::statusLine: {
            if (!NextLine(line)) return;
            // "HTTP/1.x SSS reason": the status is characters 9 to 11.
            if (!http_starts_with(line, "HTTP/1.") || line.size() < 12 || line[8] != ' ') {
                End(HTTPTransfer::kResultMalformed);
                return;
            }
            const std::string status = line.substr(9, 3);
            for (char c : status) {
                if (c < '0' || c > '9') {
                    End(HTTPTransfer::kResultMalformed);
                    return;
                }
            }
            // Refuses a longer number such as "2000", whose first three digits alone would pass as
            // 200.
            if (line.size() > 12 && line[12] != ' ') {
                End(HTTPTransfer::kResultMalformed);
                return;
            }
            // Any status but 200 ends the response here, so its headers and body are not read and
            // the content stays empty.
            if (status == "404") End(HTTPTransfer::kResultNotFound);
            else if (status != "200") End(HTTPTransfer::kResultOtherStatus);
            else mState = State::headers;
            return;
        }
        case State::headers: {
            if (!NextLine(line)) return;
            if (line.empty()) {
                // Chunked framing wins over a Content-Length when both were sent; the chunk sizes
                // then overwrite mRemaining.
                if (mChunked) mState = State::chunkSize;
                else if (mContentLength > 0) mState = State::bodyByLength;
                else mState = State::bodyToClose;
                return;
            }
            if (line.find(':') == std::string::npos) {
                End(HTTPTransfer::kResultMalformed);
                return;
            }
            if (http_starts_with(line, "Transfer-Encoding: ")) {
                if (line.substr(19) != "identity") mChunked = true;
            } else if (http_starts_with(line, "Content-Length: ")) {
                const std::string value = line.substr(16);
                long long length = 0;
                bool digits = !value.empty();
                for (char c : value) {
                    // Testing the length before multiplying keeps it far below the 64-bit limit
                    // however many digits follow. "2147483648" passes this loop, one past the
                    // maximum, and is caught by the range test after it.
                    if (c < '0' || c > '9' || length > 0x7FFFFFFF) digits = false;
                    else length = length * 10 + (c - '0');
                }
                if (!digits || length > 0x7FFFFFFF) {
                    End(HTTPTransfer::kResultMalformed);
                    return;
                }
                mContentLength = static_cast<int32_t>(length);
                mRemaining = static_cast<std::size_t>(length);
            }
            return;
        }
        case State::chunkSize: {
            if (!NextLine(line)) return;
            const std::string size = Trim(line);
            uint32_t value = 0;
            // Eight hex digits are the most a 32-bit value can hold, so longer text is refused
            // before parsing.
            if (size.empty() || size.size() > 8 || !ParseHex(size, value) || value > 0x7FFFFFFF) {
                End(HTTPTransfer::kResultMalformed);
                return;
            }
            // The zero chunk completes the body at once; whatever follows it is left unread.
            if (value == 0) {
                End(HTTPTransfer::kResultDone);
                return;
            }
            mRemaining = value;
            mState = State::chunkData;
            return;
        }
        case State::chunkData: {
            // A chunk may span several receives: of 5000 bytes with 3000 at hand, 3000 are taken
            // and 2000 stay owed for the next Feed.
            const std::size_t take = Available() < mRemaining ? Available() : mRemaining;
            TakeBody(take);
            mRemaining -= take;
            if (mRemaining == 0) mState = State::chunkEnd;
            return;
        }
        case State::chunkEnd: {
            // The "\r\n" after a chunk can be split between two receives, so nothing is judged
            // until both bytes are there.
            if (Available() < 2) return;
            if (mPending.compare(mAt, 2, "\r\n") != 0) {
                End(HTTPTransfer::kResultMalformed);
                return;
            }
            mAt += 2;
            mState = State::chunkSize;
            return;
        }
        case State::bodyByLength: {
            const std::size_t take = Available() < mRemaining ? Available() : mRemaining;
            TakeBody(take);
            mRemaining -= take;
            if (mRemaining == 0) End(HTTPTransfer::kResultDone);
            return;
        }
        case State::bodyToClose: TakeBody(Available()); return;
        case State::ended: return;
        }
    }

    // Both references are the transfer's own members, so a partial body remains there after a
    // failure.
    std::string& mContent;
    int32_t& mContentLength;
    std::string mPending;
    // Offset of the first unconsumed byte in mPending.
    std::size_t mAt = 0;
    State mState = State::statusLine;
    bool mChunked = false;
    // Bytes still owed, either of the whole body or of the current chunk.
    std::size_t mRemaining = 0;
    int32_t mResult = HTTPTransfer::kResultInProgress;
};

}  // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(next_transfer_id()) {}

HTTPTransfer::~HTTPTransfer() {
    // The stop must come before the join, or the join would wait for the response to run its
    // course. Destroying a std::thread that is still joinable ends the program.
    Cancel();
    JoinWorker();
}

void HTTPTransfer::JoinWorker() {
    if (mWorker.joinable()) mWorker.join();
}

void HTTPTransfer::Cancel() {
    // Set before mStop, so a worker that leaves because of mStop also finds mCancel set and
    // reports the cancellation.
    mCancel = true;
    mStop = true;
}

void HTTPTransfer::WaitForCompletion() { JoinWorker(); }

void HTTPTransfer::Reset() {
    // A worker that has finished stays joinable until joined. The join must precede the clearing
    // below, since the worker uses these strings without a lock.
    if (mWorker.joinable()) {
        Cancel();
        JoinWorker();
    }
    mTransferId = next_transfer_id();
    mResult = kResultIdle;
    mRecordedResult = kResultIdle;
    mContent.clear();
    mStop = false;
    mCancel = false;
    mAddress.clear();
    mSendData.clear();
    mPath.clear();
}

void HTTPTransfer::PrepareAddress(const std::string& address) {
    Reset();
    // Reset has already drawn an id, so preparing an address uses up two and ids have gaps.
    mTransferId = next_transfer_id();
    mAddress = address;
    mStop = false;
    mCancel = false;
    mResult = kResultInProgress;
    mContent.clear();
    mContentLength = 0;
    mPort = 80;
    mProtocol.clear();

    std::size_t hostStart = 0;
    const std::size_t slashes = address.find("//");
    if (slashes != std::string::npos) {
        mProtocol = slashes > 0 ? address.substr(0, slashes - 1) : std::string();
        hostStart = slashes + 2;
    }
    const std::size_t slash = address.find('/', hostStart);
    if (slash != std::string::npos) {
        mHost = address.substr(hostStart, slash - hostStart);
        mPath = address.substr(slash);
    } else {
        mHost = address.substr(hostStart);
        mPath = "/";
    }
    const std::size_t colon = mHost.find(':');
    if (colon != std::string::npos) {
        // A port that is no number from 1 to 65535 becomes 0, which no connection reaches.
        const std::string digits = mHost.substr(colon + 1);
        long port = 0;
        for (char c : digits) {
            // Checking the range before the next digit keeps the number small. "70000" leaves the
            // loop as 70000 and becomes 0 below; an empty port is 0 as well.
            if (c < '0' || c > '9' || port > 65535) {
                port = 0;
                break;
            }
            port = port * 10 + (c - '0');
        }
        mPort = port > 65535 ? 0 : static_cast<int32_t>(port);
        mHost.resize(colon);
    }
}

void HTTPTransfer::SendRequest(const std::string& address, const std::string& request) {
    PrepareAddress(address);
    mSendData = request;
    // Both flags are raised before the thread starts, because a quick worker could otherwise clear
    // them first and leave the transfer busy for good.
    mBusy = true;
    mThreadRunning = true;
    mWorker = std::thread([this] { Run(); });
}

void HTTPTransfer::UpdateStatus() {
    // Recording and replaying transfers belong to the application's demo stream; without
    // one the result is already current.
    mRecordedResult = GetResult();
}

void HTTPTransfer::Fail(int32_t result) {
    // The release store pairs with the acquire in GetResult: a caller that sees the code also sees
    // the content written before it.
    mResult.store(result, std::memory_order_release);
    mStop = true;
}

void HTTPTransfer::Run() {
    platform::net::Socket socket;
    // Waits until the socket is ready; a failed wait or an error condition fails the transfer
    // with `failure`. A set stop answers true at once, the caller then checks it.
    auto wait = [&](bool forReading, bool forWriting, int32_t failure) {
        while (!mStop) {
            // Waiting in slices of 100 ms lets a quiet connection notice a stop soon after it is
            // set.
            const int ready = socket.wait(forReading, forWriting, 100);
            if (ready < 0 || (ready & platform::net::Socket::kError)) {
                Fail(failure);
                return false;
            }
            if (ready != 0) return true;
        }
        return true;
    };

    platform::net::Address address;
    // The first step that fails sets the code and skips the rest; port 0 fails before any name is
    // looked up.
    if (mPort <= 0) Fail(kResultConnectFailed);
    else if (!platform::net::resolve(mHost, static_cast<uint16_t>(mPort), address)) Fail(kResultResolveFailed);
    else if (!socket.create(address)) Fail(kResultSocketFailed);

    if (!mStop) {
        const auto connected = socket.connect(address);
        if (connected == platform::net::Socket::ConnectResult::failed) Fail(kResultConnectFailed);
        else if (connected == platform::net::Socket::ConnectResult::pending) {
            // A pending connect becomes writable when it finishes, whether or not it succeeded, so
            // the socket's error has to be read as well.
            if (wait(false, true, kResultConnectFailed) && !mStop && socket.pending_error() != 0)
                Fail(kResultConnectFailed);
        }
    }

    std::size_t sent = 0;
    while (sent < mSendData.size() && !mStop) {
        if (!wait(false, true, kResultSendFailed) || mStop) break;
        const long n = socket.send(mSendData.data() + sent, mSendData.size() - sent);
        if (n < 0) Fail(kResultSendFailed);
        else sent += static_cast<std::size_t>(n);
    }
    mSendData.clear();

    if (!mStop) {
        HttpResponseReader reader(mContent, mContentLength);
        char buffer[4096];
        while (!mStop && !reader.Ended()) {
            if (!wait(true, false, kResultSocketFailed) || mStop) break;
            const long n = socket.receive(buffer, sizeof buffer);
            // Here -2 is no failure: the loop goes back to waiting.
            if (n == -2) continue;
            if (n < 0) {
                // A reset is no end of the body, even of one read up to the close.
                Fail(kResultTruncated);
                break;
            }
            if (n == 0) {
                // An orderly close can be a proper end or a cut-off response; the reader decides
                // by its state.
                reader.Closed();
                break;
            }
            reader.Feed(buffer, static_cast<std::size_t>(n));
        }
        if (reader.Ended() && !mStop) {
            if (reader.Result() == kResultDone) mResult.store(kResultDone, std::memory_order_release);
            else Fail(reader.Result());
        }
    }
    socket.close();

    // Cancellation overrides a result already stored.
    if (mCancel) {
        mStop = true;
        mResult.store(kResultCancelled, std::memory_order_release);
    } else if (GetResult() == kResultInProgress) {
        mResult.store(kResultDone, std::memory_order_release);
    }
    // The flags fall last, so a caller that sees the transfer no longer busy finds its final
    // result.
    mThreadRunning = false;
    mBusy = false;
}

}  // namespace Brio
