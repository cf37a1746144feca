#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// A broken asset: which file, where in it (a JSON pointer), and what is wrong.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string jsonPath, std::string message)
        : std::runtime_error(Compose(file, jsonPath, message)), file_(std::move(file)), jsonPath_(std::move(jsonPath)),
          message_(std::move(message)) {}

    const std::string& File() const { return file_; }
    const std::string& JsonPath() const { return jsonPath_; }
    const std::string& Message() const { return message_; }

private:
    static std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
        return file + (path.empty() ? std::string() : " at " + path) + ": " + message;
    }
    std::string file_, jsonPath_, message_;
};

} // namespace Platform
