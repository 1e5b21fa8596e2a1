// Runs a fuzz target without libFuzzer, for compilers that lack it (the project builds with
// g++): every seed of a corpus folder as it is, then a fixed number of inputs made from the
// seeds by seeded random mutations, tokens of a libFuzzer-style dictionary and plain noise.
// Deterministic for a given seed; a crash or a sanitizer report fails the run.
//
//   fuzz_driver <corpus folder> [--runs N] [--seed S] [--dict FILE] [--max-len BYTES]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// The input being run, kept for the crash handler: a failing run leaves it in
// fuzz-crash.bin in the working folder, ready to feed to the target again.
const Bytes* current = nullptr;

extern "C" void SaveCurrentInput(int signal) {
    if (current != nullptr) {
        const int fd = open("fuzz-crash.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!write(fd, current->data(), current->size());
            close(fd);
        }
        static const char kNote[] = "fuzz driver: the failing input is in fuzz-crash.bin\n";
        (void)!write(2, kNote, sizeof kNote - 1);
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void Run(const Bytes& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tokens of a libFuzzer dictionary: lines of `name="text"` or `"text"` with \\, \" and \xNN.
std::vector<Bytes> ReadDictionary(const std::filesystem::path& path) {
    std::vector<Bytes> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        Bytes token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    token.push_back(
                        static_cast<uint8_t>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    token.push_back(static_cast<uint8_t>(line[++i]));
                }
            } else {
                token.push_back(static_cast<uint8_t>(line[i]));
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

class Mutator {
public:
    Mutator(uint64_t seed, std::vector<Bytes> seeds, std::vector<Bytes> tokens, std::size_t maxLen)
        : rng_(seed), seeds_(std::move(seeds)), tokens_(std::move(tokens)), maxLen_(maxLen) {}

    Bytes Next() {
        if (seeds_.empty() || Pick(10) == 0) return Noise();
        Bytes input = seeds_[Pick(seeds_.size())];
        const std::size_t steps = 1 + Pick(8);
        for (std::size_t i = 0; i < steps; ++i)
            Mutate(input);
        if (input.size() > maxLen_) input.resize(maxLen_);
        return input;
    }

private:
    std::size_t Pick(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    uint8_t Byte() { return static_cast<uint8_t>(Pick(256)); }

    Bytes Noise() {
        Bytes b(Pick(std::min<std::size_t>(maxLen_, 256) + 1));
        for (auto& c : b)
            c = Byte();
        return b;
    }

    void Mutate(Bytes& b) {
        const std::size_t at = Pick(b.size() + 1);
        switch (Pick(8)) {
            case 0:  // flip a bit
                if (!b.empty()) b[Pick(b.size())] ^= static_cast<uint8_t>(1u << Pick(8));
                break;
            case 1:  // set a byte, often to a boundary value
                if (!b.empty()) {
                    static constexpr uint8_t kEdges[] = {0x00, 0x01, 0x0F, 0x7F, 0x80, 0xFF};
                    b[Pick(b.size())] = Pick(2) ? kEdges[Pick(std::size(kEdges))] : Byte();
                }
                break;
            case 2:  // erase a range
                if (at < b.size())
                    b.erase(b.begin() + at,
                            b.begin() + at + Pick(std::min<std::size_t>(b.size() - at, 16) + 1));
                break;
            case 3:  // insert random bytes
                for (std::size_t n = Pick(8) + 1; n > 0; --n)
                    b.insert(b.begin() + at, Byte());
                break;
            case 4:  // duplicate a range (nesting, repeats)
                if (!b.empty()) {
                    const std::size_t from = Pick(b.size());
                    const std::size_t len = 1 + Pick(std::min<std::size_t>(b.size() - from, 64));
                    const Bytes part(b.begin() + from, b.begin() + from + len);
                    for (std::size_t n = 1 + Pick(4); n > 0; --n)
                        b.insert(b.begin() + at, part.begin(), part.end());
                }
                break;
            case 5:  // insert a dictionary token
                if (!tokens_.empty()) {
                    const Bytes& t = tokens_[Pick(tokens_.size())];
                    b.insert(b.begin() + at, t.begin(), t.end());
                }
                break;
            case 6:  // splice with another seed
                if (!seeds_.empty()) {
                    const Bytes& other = seeds_[Pick(seeds_.size())];
                    const std::size_t from = Pick(other.size() + 1);
                    b.resize(at);
                    b.insert(b.end(), other.begin() + from, other.end());
                }
                break;
            default:  // truncate
                b.resize(at);
                break;
        }
    }

    std::mt19937_64 rng_;
    std::vector<Bytes> seeds_;
    std::vector<Bytes> tokens_;
    std::size_t maxLen_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: %s <corpus folder> [--runs N] [--seed S] [--dict FILE] [--max-len BYTES]\n",
            argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    long runs = 2000;
    uint64_t seed = 1;
    std::size_t maxLen = 4096;
    std::filesystem::path dictionary;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs")
            runs = std::atol(argv[i + 1]);
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--dict")
            dictionary = argv[i + 1];
        else if (flag == "--max-len")
            maxLen = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }

    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        ::signal(signal, SaveCurrentInput);

    // Sorted, so the run does not depend on the order the file system lists the folder in.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(corpus, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", corpus.string().c_str());
        return 2;
    }
    std::vector<Bytes> seeds;
    for (const auto& f : files) {
        seeds.push_back(ReadFile(f));
        Run(seeds.back());
    }

    Mutator mutator(seed, seeds,
                    dictionary.empty() ? std::vector<Bytes>() : ReadDictionary(dictionary), maxLen);
    for (long i = 0; i < runs; ++i) {
        Run(mutator.Next());
    }
    std::printf("%zu seeds and %ld generated inputs ran\n", seeds.size(), runs);
    return 0;
}
