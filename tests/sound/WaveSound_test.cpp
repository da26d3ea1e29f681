/*
 * Checks what playWaveFile sends to the sound device by running it in a child process whose
 * default ALSA device records samples to a file. SoundDevice sets up that device in a temporary
 * home folder, forks, and returns a Playback with how the child ended, what it printed and what
 * was recorded. The wave files come from libsndfile, from bytes joined chunk by chunk, or from a
 * folder of collected files. Recordings are brought to floats from -1 to 1 and compared exactly.
 * The last test calls the function in the test process itself, to count its open files.
 */
#include "sound/WaveSound.h"

#include "support/Checks.h"
#include "support/Corpora.h"
#include "support/LittleEndian.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Far beyond any playback here: the device below consumes samples at once.
constexpr unsigned int kTimeLimitSeconds = 30;
constexpr int kRate = 44100;
// Divides a signed 16-bit sample into the range of a float sample: -32768 becomes -1, and 32767
// ends just below 1.
constexpr float kSixteenBitScale = 32768.0f;
constexpr int kIntBits = 32;
constexpr int kWav = SF_FORMAT_WAV;
// Fields of the canonical 44-byte wave header that the damaged fixtures overwrite.
constexpr std::size_t kRiffSizeOffset = 4;
// After 12 bytes of RIFF header and 8 of chunk header come the encoding and the channel count, 2
// bytes each: 12 + 8 + 4 = 24.
constexpr std::size_t kSampleRateOffset = 24;
// The last 4 bytes of the header, 44 - 4. This holds only while the data chunk directly follows a
// format chunk of 16 bytes.
constexpr std::size_t kDataSizeOffset = 40;
constexpr std::size_t kHeaderBytes = 44;

// What ALSA's default device is in a test: a file-backed device that takes any
// sample format, one that refuses float samples, or one that cannot be opened.
enum class Device { TakesFloat, SixteenBitOnly, Unopenable };

// The outcome of one playWaveFile call in a child process.
struct Playback {
    // Stays false when the fork fails, when the time limit's signal ends the child, or when the
    // child exits with a failure.
    bool returned = false;      // exited normally within the time limit
    std::string printed;        // everything written to standard output and error
    bool deviceOpened = false;  // the device's recording exists
    std::vector<float> samples; // what reached the device, from -1 to 1
};

// A file that is not there reads as an empty string, because a stream that failed to open is at
// its end at once.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The division drops an unfinished sample at the end: 5 bytes read as shorts give 2 samples.
// Copying the bytes avoids reading them through a pointer of the wrong type or alignment. They are
// taken in the byte order of this machine.
template <typename Sample>
std::vector<Sample> readRaw(const fs::path& file)
{
    const std::string bytes = readBytes(file);
    std::vector<Sample> samples(bytes.size() / sizeof(Sample));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(Sample));
    return samples;
}

// A temporary HOME whose .asoundrc makes ALSA's default device one of the kinds
// above, recording the raw interleaved samples it is given. ALSA reads its
// configuration once per process, so every playback runs in a fresh child.
class SoundDevice {
public:
    // The configuration contains the path of the recording, so m_recording has to be set before
    // the body writes the file.
    explicit SoundDevice(Device kind) : m_kind(kind), m_recording(m_home.path() / "recording.raw")
    {
        m_home.write(".asoundrc", configuration());
    }

    // Can be called again on the same device: the child empties the file of printed text when it
    // opens it, and the recording is removed after it has been read.
    Playback play(const fs::path& wave) const
    {
        const fs::path printedFile = m_home.path() / "printed.txt";
        std::fflush(nullptr); // or the child would repeat what this process has buffered
        const pid_t child = fork();
        // The result left at its defaults says that the child did not return, so the test fails on
        // that check and not on stale data.
        if (child < 0) {
            return Playback{};
        }
        // runChild never returns, so what follows runs in the parent alone.
        if (child == 0) {
            runChild(wave, printedFile);
        }
        int status = 0;
        // Waits without a limit of its own; the alarm set in the child is what ends a playback
        // that hangs.
        waitpid(child, &status, 0);

        Playback result;
        result.returned = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        result.printed = readBytes(printedFile);
        // The existence of the file is the sign that the device was opened, even if no sample
        // reached it. That works because no earlier recording is left behind.
        result.deviceOpened = fs::exists(m_recording);
        if (result.deviceOpened) {
            result.samples = recordedSamples();
            fs::remove(m_recording);
        }
        return result;
    }

private:
    std::string configuration() const
    {
        // The file device passes samples on to the null device, which takes them without waiting,
        // and writes a raw copy to the recording.
        const std::string recorder =
            "{ type file slave.pcm \"null\" file \"" + m_recording.string() + "\" format \"raw\" }";
        switch (m_kind) {
        case Device::TakesFloat:
            return "pcm.!default " + recorder + "\n";
        case Device::SixteenBitOnly:
            // The linear plugin converts between integer formats only, so a request for float
            // samples is refused, and what reaches the recorder is always 16-bit.
            return "pcm.!default { type linear slave { pcm " + recorder + " format S16_LE } }\n";
        case Device::Unopenable:
            break;
        }
        // A card that is not there, as when a USB card has been unplugged; ALSA complains loudly about it.
        return "pcm.!default { type hw card \"unplugged\" }\n";
    }

    // Plays the file by name from its own folder, as the game does.
    [[noreturn]] void runChild(const fs::path& wave, const fs::path& printedFile) const
    {
        // Has to come before the first ALSA call in this process, because the configuration is
        // then read from this home folder and kept.
        setenv("HOME", m_home.path().c_str(), 1);
        const int printed = open(printedFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both outputs go to one file, so messages that the sound library writes by itself are
        // caught along with those of the player.
        dup2(printed, STDOUT_FILENO);
        dup2(printed, STDERR_FILENO);
        // The signal's default action ends the process, which the parent sees as a child that did
        // not exit normally.
        alarm(kTimeLimitSeconds);
        if (chdir(wave.parent_path().c_str()) != 0) {
            _exit(EXIT_FAILURE);
        }
        playWaveFile(wave.filename().c_str());
        // _exit below does not write out buffered text, so without this line printed output could
        // be lost and a noisy player would look quiet. _exit itself is used so that the exit
        // handlers copied from the test program do not run in the child.
        std::fflush(nullptr);
        _exit(EXIT_SUCCESS);
    }

    // Brings both kinds of recording to the same scale, so that a test can compare samples without
    // knowing which format the device took.
    std::vector<float> recordedSamples() const
    {
        if (m_kind == Device::TakesFloat) {
            return readRaw<float>(m_recording);
        }
        const std::vector<short> shorts = readRaw<short>(m_recording);
        std::vector<float> samples;
        for (const short sample : shorts) {
            samples.push_back(static_cast<float>(sample) / kSixteenBitScale);
        }
        return samples;
    }

    // Declared first because members are initialised in order of declaration, and the path of
    // m_recording is made from this folder.
    TempDir m_home;
    Device m_kind;
    fs::path m_recording;
};

// Writes samples given in units of the format's bit depth; the decoder turns a
// sample s of depth b into s / 2^(b-1) exactly.
void writeWave(const fs::path& file, int format, int bits, int channels, const std::vector<int>& samples,
               int rate = kRate)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    sf_command(out, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE); // integers are full scale in float files too
    std::vector<int> scaled;
    for (const int sample : samples) {
        // libsndfile takes an int as full scale at 32 bits, so a narrower sample is moved to the
        // top: the 16-bit sample 2 becomes 2 << 16 = 131072. The shift is made on an unsigned
        // value because shifting a negative int to the left is not defined before C++20.
        scaled.push_back(static_cast<int>(static_cast<unsigned int>(sample) << (kIntBits - bits)));
    }
    // The count is in frames, one sample for each channel: 100000 samples in stereo are 50000
    // frames.
    sf_writef_int(out, scaled.data(), static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
    sf_close(out);
}

// Divides by 2^(bits - 1), so at 16 bits 16384 becomes 0.5. With up to 24 bits the result fits a
// float without rounding, which is why the tests can compare for equality without a tolerance.
std::vector<float> expectedSamples(int bits, const std::vector<int>& samples)
{
    std::vector<float> expected;
    for (const int sample : samples) {
        expected.push_back(static_cast<float>(std::ldexp(sample, 1 - bits)));
    }
    return expected;
}

// A sawtooth long enough to pass through the player's buffer several times.
std::vector<int> sawtooth(std::size_t count, int bits)
{
    std::vector<int> samples;
    // Runs from the lowest value of the depth to the highest and starts over. At 16 bits that is
    // 65536 steps, so 100000 samples cover the whole range once and begin a second pass.
    const int period = 1 << bits;
    const int lowest = -(period / 2);
    for (std::size_t i = 0; i < count; ++i) {
        samples.push_back(lowest + static_cast<int>(i % static_cast<std::size_t>(period)));
    }
    return samples;
}

struct SampleCase {
    const char* name;
    int format;
    // The depth in which the samples are given. The float cases use 24, the precision of a float,
    // and not the 32 bits that each sample takes up in the file.
    int bits;
    int channels;
    int rate;
    // Interleaved by channel, so the count has to be a multiple of the channels.
    std::vector<int> samples;
};

// GoogleTest finds this by its name and prints the case with it in place of the raw bytes.
void PrintTo(const SampleCase& row, std::ostream* out)
{
    *out << row.name;
}

class PlaysTheFileSamples : public testing::TestWithParam<SampleCase> {};

TEST_P(PlaysTheFileSamples, OnAFloatDevice)
{
    const SampleCase& row = GetParam();
    TempDir dir;
    const fs::path wave = dir.path() / "Complete.wav";
    writeWave(wave, row.format, row.bits, row.channels, row.samples, row.rate);

    // The device lives only for this statement. Its folder can go at once because the Playback
    // holds copies of what was printed and recorded.
    const Playback playback = SoundDevice(Device::TakesFloat).play(wave);

    EXPECT_TRUE(playback.returned);
    EXPECT_EQ(playback.printed, "");
    EXPECT_EQ(playback.samples, expectedSamples(row.bits, row.samples));
}

// The mono cases contain the lowest value, the highest and zero at their depth. The cases with
// more channels give them different values, so swapped or mixed channels would show. Samples of 8
// bits are stored unsigned in the file but listed here around zero like the others. The last case
// is long enough to need several writes to the device.
INSTANTIATE_TEST_SUITE_P(
    Formats, PlaysTheFileSamples,
    testing::Values(
        SampleCase{"Unsigned8BitMono", kWav | SF_FORMAT_PCM_U8, 8, 1, 8000, {-128, -1, 0, 1, 127}},
        SampleCase{"Unsigned8BitStereo", kWav | SF_FORMAT_PCM_U8, 8, 2, 11025, {-128, 127, -3, 5, 0, 1}},
        SampleCase{"Signed16BitMono", kWav | SF_FORMAT_PCM_16, 16, 1, kRate, {-32768, -3, 0, 2, 32767}},
        SampleCase{"Signed16BitStereo", kWav | SF_FORMAT_PCM_16, 16, 2, kRate, {2, -3, 5, -7, 11, -13, 32767, -32768}},
        SampleCase{"Signed24BitMono", kWav | SF_FORMAT_PCM_24, 24, 1, 48000, {-8388608, -5, 0, 3, 8388607}},
        SampleCase{"Signed24BitStereo", kWav | SF_FORMAT_PCM_24, 24, 2, 96000, {1, -1, 4194304, -4194304}},
        SampleCase{"FloatMono", kWav | SF_FORMAT_FLOAT, 24, 1, 22050, {-8388608, -5, 0, 3, 8388607}},
        SampleCase{"FloatStereo", kWav | SF_FORMAT_FLOAT, 24, 2, kRate, {1, -1, 65536, -65536}},
        SampleCase{"ExtensibleThreeChannels", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 16, 3, kRate, {1, 2, 3, -1, -2, -3}},
        SampleCase{"LongerThanOneBuffer", kWav | SF_FORMAT_PCM_16, 16, 2, kRate, sawtooth(100000, 16)}),
    CaseName());

// The device refuses float, so the player has to offer 16-bit samples instead. The recorded shorts
// are divided by 32768 before the comparison, so equality means that each value came through
// unchanged.
TEST(WaveSound, GivesSixteenBitSamplesToADeviceWithoutFloat)
{
    TempDir dir;
    const fs::path wave = dir.path() / "falling.wav";
    const std::vector<int> samples = sawtooth(20000, 16);
    writeWave(wave, kWav | SF_FORMAT_PCM_16, 16, 2, samples);

    const Playback playback = SoundDevice(Device::SixteenBitOnly).play(wave);

    EXPECT_TRUE(playback.returned);
    EXPECT_EQ(playback.printed, "");
    EXPECT_EQ(playback.samples, expectedSamples(16, samples));
}

TEST(WaveSound, LimitsFloatSamplesToFullScale)
{
    TempDir dir;
    const fs::path wave = dir.path() / "Complete.wav";
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<float> samples = {1.5f, -7.0f, std::nanf(""), infinity, -infinity, 0.25f};
    // The highest 16-bit sample stands in for 1, since 32768 does not fit into a short. At the
    // lower end -32768 does fit, so -1 is reached exactly on both devices.
    const float sixteenBitTop = 32767.0f / kSixteenBitScale;
    // Values past full scale and infinities end at the nearer limit, not a number becomes silence,
    // and 0.25 shows that a value in range is left alone.
    const std::vector<std::pair<Device, std::vector<float>>> devices = {
        {Device::TakesFloat, {1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.25f}},
        {Device::SixteenBitOnly, {sixteenBitTop, -1.0f, 0.0f, sixteenBitTop, -1.0f, 0.25f}},
    };
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = kWav | SF_FORMAT_FLOAT;
    SNDFILE* out = sf_open(wave.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    // Written as floats directly, because writeWave takes integers, which cannot hold infinities
    // or values beyond full scale. With one channel the frames are as many as the samples.
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);

    for (const auto& [kind, limited] : devices) {
        const Playback playback = SoundDevice(kind).play(wave);
        EXPECT_TRUE(playback.returned);
        EXPECT_EQ(playback.samples, limited);
    }
}

// The default device names a card that cannot be opened. The player must still return normally,
// and the sound library's own complaints must not reach standard output or error.
TEST(WaveSound, ReturnsSilentlyWithoutASoundDevice)
{
    TempDir dir;
    const fs::path wave = dir.path() / "Complete.wav";
    writeWave(wave, kWav | SF_FORMAT_PCM_16, 16, 1, sawtooth(1000, 16));

    const Playback playback = SoundDevice(Device::Unopenable).play(wave);

    EXPECT_TRUE(playback.returned);
    EXPECT_EQ(playback.printed, "");
}

// Changes 4 bytes in place, so the length of the file stays the same. The unnamed stream closes at
// the end of its statement, and the file is complete when this returns.
void overwriteField(const fs::path& file, std::size_t offset, std::uint32_t value)
{
    std::string bytes = readBytes(file);
    overwriteU32(bytes, offset, value);
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(WaveSound, StopsWhereTheDataEndsWhateverTheHeaderClaims)
{
    TempDir dir;
    const fs::path wave = dir.path() / "falling.wav";
    const std::vector<int> samples = {2, -3, 5, -7, 11};
    writeWave(wave, kWav | SF_FORMAT_PCM_16, 16, 1, samples);
    // Both sizes now claim almost 4 GiB, while the file has 44 + 5 * 2 = 54 bytes. The player has
    // to stop after the five samples that are there.
    overwriteField(wave, kRiffSizeOffset, 0xFFFFFFF0u);
    overwriteField(wave, kDataSizeOffset, 0xFFFFFFC0u);

    const Playback playback = SoundDevice(Device::TakesFloat).play(wave);

    EXPECT_TRUE(playback.returned);
    EXPECT_EQ(playback.printed, "");
    EXPECT_EQ(playback.samples, expectedSamples(16, samples));
}

// A fixture that cannot be played, made in a fresh folder; returns its path.
struct UnplayableCase {
    const char* name;
    // Runs inside the test, because the path depends on a temporary folder that does not exist yet
    // when the cases are listed.
    std::function<fs::path(const TempDir&)> make;
};

// Four 16-bit samples after the 44-byte header make a file of 52 bytes. Cases that damage a good
// file start from this one.
fs::path validWave(const TempDir& dir)
{
    const fs::path wave = dir.path() / "Complete.wav";
    writeWave(wave, kWav | SF_FORMAT_PCM_16, 16, 1, {1, 2, 3, 4});
    return wave;
}

// The length must be below those 52 bytes, since resize_file fills up with zeros when the new size
// is larger.
fs::path cutShort(const TempDir& dir, std::size_t length)
{
    const fs::path wave = validWave(dir);
    fs::resize_file(wave, length);
    return wave;
}

void PrintTo(const UnplayableCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReturnsAtOnceWithoutSound : public testing::TestWithParam<UnplayableCase> {};

// Besides returning quietly, the player must judge the file before it opens the device: even an
// empty recording would fail the last check.
TEST_P(ReturnsAtOnceWithoutSound, AndPrintsNothing)
{
    TempDir dir;
    const fs::path wave = GetParam().make(dir);

    const Playback playback = SoundDevice(Device::TakesFloat).play(wave);

    EXPECT_TRUE(playback.returned);
    EXPECT_EQ(playback.printed, "");
    EXPECT_FALSE(playback.deviceOpened);
}

// The cases use different ways to be unplayable: no file, bytes that end too early, things that
// are not regular files, and complete files whose format, channel count or rate is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, ReturnsAtOnceWithoutSound,
    testing::Values(
        UnplayableCase{"Missing", [](const TempDir& dir) { return dir.path() / "Complete.wav"; }},
        UnplayableCase{"Empty", [](const TempDir& dir) { return dir.write("Complete.wav", ""); }},
        UnplayableCase{"RiffTagOnly", [](const TempDir& dir) { return cutShort(dir, 4); }},
        UnplayableCase{"HeaderCutShort", [](const TempDir& dir) { return cutShort(dir, kHeaderBytes / 2); }},
        UnplayableCase{"Text", [](const TempDir& dir) { return dir.write("Complete.wav", "not a sound\n"); }},
        UnplayableCase{"Directory",
                       [](const TempDir& dir) {
                           fs::create_directory(dir.path() / "Complete.wav");
                           return dir.path() / "Complete.wav";
                       }},
        UnplayableCase{"PipeWithoutWriter",
                       [](const TempDir& dir) {
                           const fs::path pipe = dir.path() / "Complete.wav";
                           // Opening a pipe for reading normally waits until somebody opens it for
                           // writing. Nobody does here, so a player that simply opens the path
                           // would hang until the alarm ends the child.
                           mkfifo(pipe.c_str(), 0600);
                           return pipe;
                       }},
        UnplayableCase{"OtherFormatUnderAWaveName",
                       [](const TempDir& dir) {
                           const fs::path file = dir.path() / "Complete.wav";
                           // libsndfile can decode this file too, so being able to open it is not
                           // enough; the player has to check that the content is a wave file.
                           writeWave(file, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 16, 1, {1, 2, 3, 4});
                           return file;
                       }},
        UnplayableCase{"SixtyFourChannels",
                       [](const TempDir& dir) {
                           const fs::path file = dir.path() / "Complete.wav";
                           // One frame of 64 samples. The file itself is well formed, which leaves
                           // the number of channels as the ground for refusal.
                           writeWave(file, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 16, 64, std::vector<int>(64, 1));
                           return file;
                       }},
        UnplayableCase{"OneFramePerSecond",
                       [](const TempDir& dir) {
                           const fs::path wave = validWave(dir);
                           // Changes nothing but the rate, so the refusal can only come from that.
                           overwriteField(wave, kSampleRateOffset, 1);
                           return wave;
                       }}),
    CaseName());

// This pipe, unlike the one without a writer, holds a complete and playable wave file. A player
// that only looked at the content would play it, so the check has to be on the kind of file.
TEST(WaveSound, PlaysOnlyRegularFiles)
{
    TempDir dir;
    const std::string wave = readBytes(validWave(dir));
    const fs::path pipe = dir.path() / "falling.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening for reading and writing holds the pipe open without waiting for a reader.
    const int writer = open(pipe.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    // The 52 bytes fit into the pipe's buffer, so the write finishes although nobody has read yet.
    ASSERT_EQ(write(writer, wave.data(), wave.size()), static_cast<ssize_t>(wave.size()));

    // The writer is closed only after playback, because the pipe would lose its bytes once no
    // process had it open.
    const Playback playback = SoundDevice(Device::TakesFloat).play(pipe);
    close(writer);

    EXPECT_TRUE(playback.returned);
    EXPECT_FALSE(playback.deviceOpened);
}

std::vector<float> sixteenBit(const std::vector<int>& samples)
{
    return expectedSamples(16, samples);
}

// Wave files put together chunk by chunk, for the damage and the orders that a
// writing library never makes.
struct Chunk {
    // Written as it stands, so it needs exactly four characters for the chunk header to be 8 bytes
    // long.
    std::string id;
    std::string body;
    std::optional<std::uint32_t> declaredSize; // the body's size when unset
};

// Each chunk as its id, its size and its body, padded to an even length.
std::string riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> declaredSize = std::nullopt)
{
    // The RIFF size counts this word and the chunks but not the 8 bytes before it. For the
    // canonical case that is 4 + (8 + 16) + (8 + 8) = 44, in a file of 52 bytes.
    std::string body = "WAVE";
    for (const Chunk& chunk : chunks) {
        body += chunk.id;
        putU32(body, chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        body += chunk.body;
        // The padding follows the real body and is not part of the chunk's size: a body of 7 bytes
        // is declared as 7 and takes up 8.
        if (chunk.body.size() % 2 != 0) {
            body += '\0';
        }
    }
    std::string out = "RIFF";
    putU32(out, declaredSize.value_or(static_cast<std::uint32_t>(body.size())));
    return out + body;
}

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kFloatTag = 3;
constexpr std::uint16_t kMuLawTag = 7;
constexpr std::uint16_t kUnknownTag = 0x1234;

Chunk fmt(std::uint16_t tag = kPcmTag, std::uint16_t channels = 1, std::uint16_t bits = 16, std::size_t extra = 0)
{
    // Rounds the bits up to whole bytes for each channel: 16 bits in one channel give (16 + 7) / 8
    // = 2. No channels or no bits give 0, as the cases for those need.
    const std::uint32_t blockAlign = channels * ((bits + 7u) / 8u);
    std::string body;
    putU16(body, tag);
    putU16(body, channels);
    putU32(body, kRate);
    putU32(body, kRate * blockAlign);
    putU16(body, blockAlign);
    putU16(body, bits);
    // Lengthens the body beyond its usual 16 bytes; 24 extra bytes make it 40.
    body.append(extra, '\0');
    return {"fmt ", body, std::nullopt};
}

const std::vector<int> kChunkSamples = {2, -3, 5, -7};
// A chunk with a zero id and nothing in it, over and over: a reader must not loop.
const Chunk kEmptyChunk{std::string(4, '\0'), "", std::nullopt};
// The RIFF tag, its size and the word WAVE, 4 bytes each. The next constant is a chunk's id and
// size.
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;

Chunk data16(const std::vector<int>& samples = kChunkSamples)
{
    std::string body;
    for (const int sample : samples) {
        // The conversion keeps the two's complement bits: -3 becomes 0xFFFFFFFD, whose low two
        // bytes are its 16-bit form.
        putU16(body, static_cast<std::uint32_t>(sample));
    }
    return {"data", body, std::nullopt};
}

// The size has to be at least 4, as INFO takes the first four bytes. A size of 7 gives INFOxxx, an
// odd body that riff() pads.
Chunk listChunk(std::size_t size)
{
    return {"LIST", "INFO" + std::string(size - 4, 'x'), std::nullopt};
}

// Takes bytes off the end. The number removed must not be larger than the text, because the
// subtraction is unsigned and would wrap around.
std::string cut(const std::string& bytes, std::size_t removed)
{
    return bytes.substr(0, bytes.size() - removed);
}

struct ChunkCase {
    const char* name;
    std::string bytes;
    std::vector<float> played; // nothing when the file must not be played
};

void PrintTo(const ChunkCase& row, std::ostream* out)
{
    *out << row.name;
}

class PlaysOrRefusesHandMadeFiles : public testing::TestWithParam<ChunkCase> {};

TEST_P(PlaysOrRefusesHandMadeFiles, QuietlyAndWithinTheFile)
{
    TempDir dir;
    const fs::path wave = dir.write("Complete.wav", GetParam().bytes);

    const Playback playback = SoundDevice(Device::TakesFloat).play(wave);

    EXPECT_TRUE(playback.returned);
    EXPECT_EQ(playback.printed, "");
    // One field decides both checks: an empty list of samples also means that the device must
    // never have been opened.
    EXPECT_EQ(playback.deviceOpened, !GetParam().played.empty());
    EXPECT_EQ(playback.samples, GetParam().played);
}

const std::vector<float> kAllSamples = sixteenBit(kChunkSamples);

// A RIFF size that is too small does not keep the samples from being played, but a data chunk
// before the format does. Cutting one byte off the data leaves three whole samples and half of
// one, and the half is dropped. The data header case removes 2 * 4 + 4 = 12 bytes, the samples and
// half of the header. The mu-law text is given its length of 3 because it contains a zero byte,
// which would otherwise end it.
INSTANTIATE_TEST_SUITE_P(
    Chunks, PlaysOrRefusesHandMadeFiles,
    testing::Values(
        ChunkCase{"Canonical", riff({fmt(), data16()}), kAllSamples},
        ChunkCase{"ListBetweenFmtAndData", riff({fmt(), listChunk(26), data16()}), kAllSamples},
        ChunkCase{"JunkBeforeFmt", riff({{"JUNK", std::string(28, '\0'), std::nullopt}, fmt(), data16()}), kAllSamples},
        ChunkCase{"OddChunkWithPadByte", riff({fmt(), listChunk(7), data16()}), kAllSamples},
        ChunkCase{"DataBeforeFmt", riff({data16(), fmt()}), {}},
        ChunkCase{"LongFmtChunk", riff({fmt(kPcmTag, 1, 16, 24), data16()}), kAllSamples},
        ChunkCase{"RiffSizeShort", riff({fmt(), data16()}, 4), kAllSamples},
        ChunkCase{"DataCutInsideASample", cut(riff({fmt(), data16()}), 1), sixteenBit({2, -3, 5})},
        // The file ends 4 bytes into the data chunk's header (its samples are 2 bytes each),
        // or 10 bytes into the format chunk's body.
        ChunkCase{"DataHeaderCutShort", cut(riff({fmt(), data16()}), 2 * kChunkSamples.size() + 4), {}},
        ChunkCase{"FmtCutShort", riff({fmt()}).substr(0, kRiffHeaderBytes + kChunkHeaderBytes + 10), {}},
        ChunkCase{"NoDataChunk", riff({fmt()}), {}},
        ChunkCase{"ChunkLongerThanTheFile", riff({{"oooo", "", 2974173522u}, fmt(), data16()}), {}},
        ChunkCase{"EmptyChunksOnly", riff({kEmptyChunk, kEmptyChunk, kEmptyChunk}, 0xFFFFFFFEu), {}},
        ChunkCase{"UnknownEncoding", riff({fmt(kUnknownTag), data16()}), {}},
        ChunkCase{"SixteenBitFloat", riff({fmt(kFloatTag), data16()}), {}},
        ChunkCase{"NoChannels", riff({fmt(kPcmTag, 0), data16()}), {}},
        ChunkCase{"NoBitsPerSample", riff({fmt(kPcmTag, 1, 0), data16()}), {}},
        // The loudest positive and negative codes and silence.
        ChunkCase{"MuLaw", riff({fmt(kMuLawTag, 1, 8), {"data", std::string("\x80\x00\xFF", 3), std::nullopt}}),
                  sixteenBit({32124, -32124, 0})}),
    CaseName());

// What each third-party file must give: its sample count (0 when it must not play)
// and, where its source documents them, its first samples in 16-bit units.
struct CorpusExpectation {
    // Counted over all channels, so a stereo file of 4 frames has 8.
    std::size_t sampleCount;
    // May be shorter than the file or empty; an empty list leaves only the count to be checked.
    std::vector<float> first;
};

const std::map<std::string, CorpusExpectation>& corpusExpectations()
{
    // Built on the first call and then shared. The test below compares an iterator from one call
    // with the end from another, which works only because both belong to the same map.
    static const std::map<std::string, CorpusExpectation> expectations = {
        {"hound/fuzz/crash-e879de4eb4d206c59e21f0e01def16457af80fdc.wav", {0, {}}},
        {"hound/fuzz/oom-48ae4cd061ff8578ad3f23dc87624bd365cf5216.wav", {0, {}}},
        {"hound/nonstandard-01.wav", {2, {0.0f, 0.0f}}},
        {"hound/pcmwaveformat-16bit-44100Hz-mono-extra.wav", {4, sixteenBit({2, -3, 5, -7})}},
        {"hound/pcmwaveformat-16bit-44100Hz-mono.wav", {4, sixteenBit({2, -3, 5, -7})}},
        {"hound/pcmwaveformat-8bit-44100Hz-mono.wav", {4, expectedSamples(8, {19, -53, 89, -127})}},
        {"hound/pop.wav", {100, {}}},
        {"hound/waveformatex-16bit-44100Hz-mono-extra.wav", {4, sixteenBit({2, -3, 5, -7})}},
        {"hound/waveformatex-16bit-44100Hz-stereo.wav", {8, sixteenBit({2, -3, 5, -7, 11, -13, 17, -19})}},
        {"hound/waveformatex-8bit-11025Hz-mono.wav", {4, {-1.0f, -1.0f, -1.0f, -1.0f}}},
        // Holds 2, 3, -16411 and 1019: far beyond full scale.
        {"hound/waveformatex-ieeefloat-44100Hz-mono.wav", {4, {1.0f, 1.0f, -1.0f, 1.0f}}},
        {"hound/waveformatextensible-24bit-4byte-48kHz-stereo.wav", {4, {}}},
        {"scipy/test-44100Hz-2ch-32bit-float-be.wav", {882, {}}},
        {"scipy/test-44100Hz-le-1ch-4bytes-early-eof-no-data.wav", {0, {}}},
        {"scipy/test-44100Hz-le-1ch-4bytes-early-eof.wav", {236, {}}},
        {"scipy/test-44100Hz-le-1ch-4bytes-incomplete-chunk.wav", {0, {}}},
        {"scipy/test-44100Hz-le-1ch-4bytes-rf64.wav", {4410, {}}},
        {"scipy/test-8000Hz-le-1ch-1byte-ulaw.wav", {9, {}}},
        {"scipy/test-8000Hz-le-2ch-1byteu.wav", {1600, {}}},
        {"scipy/test-8000Hz-le-3ch-5S-24bit-inconsistent.wav", {15, {}}},
        {"scipy/test-8000Hz-le-3ch-5S-24bit.wav", {15, {}}},
    };
    return expectations;
}

TEST(WaveSound, PlaysOrRefusesEveryThirdPartyFile)
{
    const fs::path corpus = Corpora::kRoot / "wav";
    REQUIRE_CORPUS(corpus);
    const SoundDevice device(Device::TakesFloat);
    std::size_t tried = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        // The path below the corpus folder with forward slashes, the form in which the
        // expectations are keyed.
        const std::string name = entry.path().lexically_relative(corpus).generic_string();
        SCOPED_TRACE(name);
        ++tried;

        const Playback playback = device.play(entry.path());

        EXPECT_TRUE(playback.returned);
        EXPECT_EQ(playback.printed, "");
        const auto expectation = corpusExpectations().find(name);
        if (expectation == corpusExpectations().end()) {
            continue; // a file added later must still return cleanly and silently
        }
        EXPECT_EQ(playback.deviceOpened, expectation->second.sampleCount > 0);
        EXPECT_EQ(playback.samples.size(), expectation->second.sampleCount);
        const std::vector<float>& first = expectation->second.first;
        // std::equal reads as many samples as the expectation lists, so a shorter playback must
        // not get there. Its wrong count has already failed the test above.
        if (playback.samples.size() >= first.size()) {
            EXPECT_TRUE(std::equal(first.begin(), first.end(), playback.samples.begin()));
        }
    }
    // Keeps the test from passing on an empty or incomplete folder, where the loop would have
    // little or nothing to check.
    EXPECT_GE(tried, corpusExpectations().size());
}

// Calls the player in this process, not in a child, because the descriptors to be counted are
// those of the process that opened them. The text, the AIFF file and the folder are each refused.
TEST(WaveSound, LeavesNoFileOpenWhenAFileCannotBePlayed)
{
    const auto openDescriptors = [] {
        // Linux lists each open descriptor of the process as an entry here. The one used for
        // reading the folder is counted too, but in both calls, so the comparison is not affected.
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    TempDir dir;
    const fs::path text = dir.write("text.wav", "not a sound\n");
    const fs::path aiff = dir.path() / "aiff.wav";
    writeWave(aiff, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 16, 1, {1, 2});

    // Taken after the fixtures are written, so that creating them has no part in the difference.
    const auto before = openDescriptors();
    playWaveFile(text.c_str());
    playWaveFile(aiff.c_str());
    playWaveFile(dir.path().c_str());
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
