// One HTTP request sent on a worker thread; the caller polls the result code.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Brio {

class HTTPTransfer {
public:
    // Result codes.
    static constexpr int32_t kResultDone = 0;
    static constexpr int32_t kResultIdle = 1;
    static constexpr int32_t kResultInProgress = 2;
    static constexpr int32_t kResultNotFound = 3;     // status 404
    static constexpr int32_t kResultOtherStatus = 4;  // a status other than 200 and 404
    static constexpr int32_t kResultCancelled = 5;
    static constexpr int32_t kResultSocketFailed = 6;  // creating or waiting on the socket
    static constexpr int32_t kResultResolveFailed = 7;
    static constexpr int32_t kResultConnectFailed = 8;
    static constexpr int32_t kResultSendFailed = 9;
    // The connection closed before the whole response (headers, the announced length or the
    // last chunk) arrived; what came is in the content.
    static constexpr int32_t kResultTruncated = 10;
    // The response broke the protocol: a bad status line, header or chunk size.
    static constexpr int32_t kResultMalformed = 11;

    HTTPTransfer();
    // Cancels and waits for the worker.
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // Cancels a running worker and waits for it, then returns to idle with a new transfer id.
    void Reset();
    // Reset, then splits the address ("[protocol://]host[:port][/path]") and marks the
    // transfer in progress.
    void PrepareAddress(const std::string& address);
    // Sends `request` (the whole request: request line, headers and body) to the address's
    // host on a worker thread.
    void SendRequest(const std::string& address, const std::string& request);
    // Brings the result up to date before the caller reads it.
    void UpdateStatus();
    // Asks the worker to stop; it ends with the result cancelled.
    void Cancel();
    // Blocks until the worker has ended (at once when none runs).
    void WaitForCompletion();

    int32_t GetResult() const { return mResult.load(std::memory_order_acquire); }
    // The body received; complete once the result is no longer in progress.
    const std::string& GetContent() const { return mContent; }
    int32_t GetContentLength() const { return mContentLength; }
    int32_t GetTransferId() const { return mTransferId; }
    bool IsBusy() const { return mBusy.load(); }

    const std::string& GetProtocol() const { return mProtocol; }
    const std::string& GetHost() const { return mHost; }
    int32_t GetPort() const { return mPort; }
    const std::string& GetPath() const { return mPath; }

private:
    void Run();
    // Sets the result and asks the worker to stop.
    void Fail(int32_t result);
    void JoinWorker();

    int32_t mTransferId;
    std::string mSendData;
    std::string mAddress;
    std::string mProtocol;
    std::string mHost;
    int32_t mPort = 80;
    std::string mPath;
    int32_t mContentLength = 0;
    std::string mContent;
    std::atomic<bool> mBusy{false};
    std::atomic<bool> mThreadRunning{false};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mCancel{false};
    std::atomic<int32_t> mResult{kResultIdle};
    int32_t mRecordedResult = kResultIdle;
    std::thread mWorker;
};

}  // namespace Brio
