// The data files of the course package: the three assignment templates and
// the figure of the slot (SVG and its PNG rendering). The SVG is read with
// xmllint (Debian package libxml2-utils), the PNG with pngcheck (pngcheck)
// and the netpbm tools pngtopnm, pnmfile and ppmhist (netpbm); the build
// finds them when it is configured.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

extern char** environ;

namespace {

const std::string data_dir = std::string(ZERIZO_SOURCE_DIR) + "/data/";

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// ---------------------------------------------------------------------------
// The outside tools, found when the build was configured. A tool that was
// not found fails every test that needs it, with the package to install.

struct Tool {
    const char* name;
    const char* path;     // empty when not found
    const char* package;  // the Debian package that has it
};

const Tool xmllint{"xmllint", ZERIZO_XMLLINT, "libxml2-utils"};
const Tool pngcheck{"pngcheck", ZERIZO_PNGCHECK, "pngcheck"};
const Tool pngtopnm{"pngtopnm", ZERIZO_PNGTOPNM, "netpbm"};
const Tool pnmfile{"pnmfile", ZERIZO_PNMFILE, "netpbm"};
const Tool ppmhist{"ppmhist", ZERIZO_PPMHIST, "netpbm"};

::testing::AssertionResult found(const Tool& tool)
{
    if (tool.path[0] != '\0')
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << tool.name << " was not found when the build was configured; install the Debian "
           << "package " << tool.package << " and configure the build again";
}

// A scratch folder for the files that go to and come from the tools.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // A folder of its own or none: without one, the files of tests
        // that run at once would meet under one name.
        std::string pattern = (std::filesystem::temp_directory_path() / "zerizo-course-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch folder: " + std::string(std::strerror(errno)));
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct ToolRun {
    int exit_code = -1;  // -1 when the tool could not be started or did not exit
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs a tool with the arguments as they are (no shell), standard input from
// the file `input` (or /dev/null), and collects its output and exit code.
ToolRun run_tool(const Tool& tool, const std::vector<std::string>& args,
                 const std::string& input = "/dev/null")
{
    ToolRun run;
    const ScratchFolder scratch;
    const std::string out = scratch.file("out");
    const std::string err = scratch.file("err");
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.path));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, tool.path, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.errors = std::string("cannot start ") + tool.path;
        return run;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exit_code = WEXITSTATUS(status);
    run.output = read_file(out);
    run.errors = read_file(err);
    return run;
}

// ---------------------------------------------------------------------------
// XML through xmllint: well-formedness, and XPath 1.0 expressions on the
// document. The SVG elements are in the SVG namespace, so the expressions
// name them by local-name().

struct XmlCheck {
    bool well_formed = false;
    std::string report;  // what xmllint said
};

XmlCheck check_xml(const std::string& path)
{
    const ToolRun run = run_tool(xmllint, {"--noout", "--nonet", path});
    return {run.exit_code == 0, run.errors + run.output};
}

// The value of an XPath expression that gives a string or a number
// (xmllint ends it with a line end).
std::string xpath(const std::string& path, const std::string& expression)
{
    const ToolRun run = run_tool(xmllint, {"--nonet", "--xpath", expression, path});
    EXPECT_EQ(run.exit_code, 0) << expression << ": " << run.errors;
    std::string value = run.output;
    EXPECT_TRUE(!value.empty() && value.back() == '\n') << expression << ": " << value;
    if (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

// The nodes an XPath expression selects, as xmllint prints them; "" if none.
std::string xpath_nodes(const std::string& path, const std::string& expression)
{
    const ToolRun run = run_tool(xmllint, {"--nonet", "--xpath", expression, path});
    return run.exit_code == 0 ? run.output : "";
}

TEST(XmlCheck, TellsWellFormedFromBroken)
{
    ASSERT_TRUE(found(xmllint));
    struct Case {
        const char* doc;
        bool ok;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><!-- c --><svg a=\"1\"><g><text>x &amp; y</text></g><line/></svg>",
         true},
        {"<svg><g></svg>", false},                   // <g> never closed
        {"<svg><g></g>", false},                     // root never closed
        {"<svg></svg><svg></svg>", false},           // two roots
        {"<svg><!-- open </svg>", false},            // unterminated comment
        {"<svg><!-- a -- b --></svg>", false},       // two hyphens inside a comment
        {"<svg width=640></svg>", false},            // unquoted attribute
        {"<svg a=\"1\" a=\"2\"></svg>", false},      // repeated attribute
        {"<svg><text>a < b</text></svg>", false},    // stray <
        {"<svg><text>&nbsp;</text></svg>", false},   // unknown entity
        {"text<svg></svg>", false},                  // text outside the root
        {"", false},                                 // nothing at all
    };
    const ScratchFolder scratch;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const std::string path = scratch.file("case" + std::to_string(k) + ".xml");
        write_file(path, cases[k].doc);
        const XmlCheck check = check_xml(path);
        EXPECT_EQ(check.well_formed, cases[k].ok) << cases[k].doc << " -> " << check.report;
    }
    const std::string good = scratch.file("case0.xml");
    EXPECT_EQ(xpath(good, "count(//*)"), "4");
    EXPECT_EQ(xpath(good, "name((//*)[3])"), "text");
    EXPECT_EQ(xpath(good, "string((//*)[3])"), "x & y");
    EXPECT_EQ(xpath(good, "string(/*/@a)"), "1");
    EXPECT_EQ(xpath_nodes(good, "//*[@style]"), "");
}

// ---------------------------------------------------------------------------
// The figure as SVG.

class FigureSvg : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(found(xmllint));
        const XmlCheck check = check_xml(svg);
        ASSERT_TRUE(check.well_formed) << check.report;
    }
    const std::string svg = data_dir + "figure.svg";
};

TEST_F(FigureSvg, IsWellFormedWithA640By480Root)
{
    EXPECT_EQ(xpath(svg, "name(/*)"), "svg");
    EXPECT_EQ(xpath(svg, "namespace-uri(/*)"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(xpath(svg, "string(/*/@width)"), "640");
    EXPECT_EQ(xpath(svg, "string(/*/@height)"), "480");
    EXPECT_EQ(xpath(svg, "string(/*/@viewBox)"), "0 0 640 480");
}

TEST_F(FigureSvg, HoldsEveryLabelAsAText)
{
    const char* const labels[] = {
        "Povrchový jev elektrický", "μr → ∞", "γ, μr = 1", "J", "h", "b", "l",
    };
    for (const char* text : labels) {
        const std::string label(text);
        ASSERT_EQ(label.find('\''), std::string::npos) << "the expression quotes with '";
        EXPECT_EQ(xpath(svg, "count(//*[local-name()='text'][.='" + label + "'])"), "1")
            << "label " << label;
    }
}

// The prompt of the old self-displaying viewer ("Pokračujte stisknutím
// ENTER") belongs to no picture: the figure has the labels of the drawing
// and no other text.
TEST_F(FigureSvg, HoldsNoPromptOfAViewer)
{
    EXPECT_EQ(xpath(svg, "count(//*[local-name()='text'][contains(., 'ENTER') or "
                         "contains(., 'Pokračujte') or contains(., 'stisknutím')])"),
              "0")
        << xpath_nodes(svg, "//*[local-name()='text'][contains(., 'ENTER')]");
    EXPECT_EQ(xpath(svg, "count(//*[local-name()='text'])"), "7") << "the seven labels of the drawing";
}

TEST_F(FigureSvg, IsDrawnInBlackOnWhiteOnly)
{
    EXPECT_EQ(xpath(svg, "count(//*[local-name()='image'])"), "0")
        << "embedded pictures are not part of the drawing: "
        << xpath_nodes(svg, "//*[local-name()='image']");
    EXPECT_EQ(xpath(svg, "count(//@style)"), "0")
        << "style hides colours: " << xpath_nodes(svg, "//*[@style]");
    EXPECT_EQ(xpath(svg, "count(//@opacity)"), "0")
        << "opacity gives grey: " << xpath_nodes(svg, "//*[@opacity]");
    const std::string paints = "(//@fill | //@stroke | //@color | //@stop-color)";
    const std::string other =
        paints + "[not(. = '#000' or . = '#fff' or . = 'none' or starts-with(., 'url(#'))]";
    EXPECT_EQ(xpath(svg, "count(" + other + ")"), "0") << xpath_nodes(svg, other);
    EXPECT_GT(std::stoi(xpath(svg, "count(" + paints + ")")), 10);
}

// ---------------------------------------------------------------------------
// PNG through pngcheck (signature, chunks with their CRCs, the compressed
// data, nothing after IEND; the header and the palette) and through netpbm
// (the decoded pixels: their size and every colour that occurs).

using Rgb = std::tuple<int, int, int>;

struct PngReading {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;  // from the header
    int bit_depth = 0;
    std::string colour_type;    // as pngcheck names it: grayscale, palette, RGB, ...
    int colours = 0;            // the number of colours a pixel can take, -1 for many
    int decoded_width = 0, decoded_height = 0;
    std::set<Rgb> used;         // the colours of the decoded pixels
};

PngReading read_png(const std::string& path)
{
    PngReading png;
    auto fail = [&](const std::string& why) {
        png.ok = false;
        png.error = why;
        return png;
    };
    const ToolRun check = run_tool(pngcheck, {"-v", path});
    if (check.exit_code != 0)
        return fail("pngcheck: " + check.output + check.errors);
    std::smatch m;
    static const std::regex ihdr(R"((\d+) x (\d+) image, (\d+)-bit ([A-Za-z+]+))");
    if (!std::regex_search(check.output, m, ihdr))
        return fail("no image header in: " + check.output);
    png.width = std::stoi(m[1]);
    png.height = std::stoi(m[2]);
    png.bit_depth = std::stoi(m[3]);
    png.colour_type = m[4];
    static const std::regex plte(R"((\d+) palette entr)");
    const int palette_entries =
        std::regex_search(check.output, m, plte) ? std::stoi(m[1]) : -1;
    if (png.colour_type == "grayscale")
        png.colours = 1 << png.bit_depth;
    else if (png.colour_type == "palette")
        png.colours = std::min(palette_entries, 1 << png.bit_depth);
    else
        png.colours = -1;  // true colour or with alpha: not a two-colour picture

    const ScratchFolder scratch;
    const std::string pnm = scratch.file("decoded.pnm");
    const ToolRun decode = run_tool(pngtopnm, {path});
    if (decode.exit_code != 0)
        return fail("pngtopnm: " + decode.errors);
    write_file(pnm, decode.output);
    const ToolRun file = run_tool(pnmfile, {pnm});
    static const std::regex size(R"((\d+) by (\d+))");
    if (file.exit_code != 0 || !std::regex_search(file.output, m, size))
        return fail("pnmfile: " + file.output + file.errors);
    png.decoded_width = std::stoi(m[1]);
    png.decoded_height = std::stoi(m[2]);
    const ToolRun histogram = run_tool(ppmhist, {"-noheader"}, pnm);
    if (histogram.exit_code != 0)
        return fail("ppmhist: " + histogram.errors);
    std::istringstream lines(histogram.output);
    int r = 0, g = 0, b = 0, lum = 0;
    long count = 0;
    while (lines >> r >> g >> b >> lum >> count)
        png.used.emplace(r, g, b);
    if (png.used.empty())
        return fail("ppmhist gave no colour: " + histogram.output);
    png.ok = true;
    return png;
}

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string big_endian(std::uint32_t v)
{
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data)
{
    return big_endian(static_cast<std::uint32_t>(data.size())) + type + data +
           big_endian(crc32(type + data));
}

// The zlib stream of `raw` in stored (uncompressed) deflate blocks.
std::string stored_zlib(const std::string& raw)
{
    std::string z("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8),
              static_cast<char>(~n & 0xFF), static_cast<char>((~n >> 8) & 0xFF)};
        z += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    return z + big_endian((b << 16) | a);
}

// A small PNG: every row holds the bytes `even` and `odd` in turn.
std::string tiny_png(std::uint32_t width, std::uint32_t height, int depth, int type,
                     const std::string& palette, char even = 0, char odd = 0)
{
    const int samples = type == 2 ? 3 : 1;
    const std::size_t row_bytes = (width * static_cast<std::uint32_t>(samples * depth) + 7) / 8;
    std::string row(1, '\0');  // filter: none
    for (std::size_t k = 0; k < row_bytes; ++k)
        row += k % 2 == 0 ? even : odd;
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y)
        raw += row;
    std::string ihdr = big_endian(width) + big_endian(height);
    ihdr += {static_cast<char>(depth), static_cast<char>(type), 0, 0, 0};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", ihdr);
    if (!palette.empty())
        png += chunk("PLTE", palette);
    png += chunk("IDAT", stored_zlib(raw));
    png += chunk("IEND", "");
    return png;
}

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};

TEST(PngReading, ReadsSizeAndColoursAndRejectsDamage)
{
    for (const Tool* tool : {&pngcheck, &pngtopnm, &pnmfile, &ppmhist})
        ASSERT_TRUE(found(*tool));
    const std::string black_white("\0\0\0\xff\xff\xff", 6);
    const std::string three = black_white + "\x80\x80\x80";
    const char ff = '\xff';
    struct Case {
        std::string png;
        bool ok;
        int colours;
        std::set<Rgb> used;
    };
    std::string bad_crc = tiny_png(640, 480, 1, 0, "", 0, ff);
    bad_crc[8 + 8 + 13] ^= 1;  // a byte of the IHDR CRC
    const Case cases[] = {
        {tiny_png(640, 480, 1, 0, "", 0, ff), true, 2, {black, white}},
        {tiny_png(640, 480, 8, 0, "", 0, ff), true, 256, {black, white}},
        {tiny_png(640, 480, 1, 3, black_white, 0, ff), true, 2, {black, white}},
        {tiny_png(640, 480, 8, 3, three, 0, 2), true, 3, {black, {128, 128, 128}}},
        {tiny_png(640, 480, 8, 2, "", 0, ff), true, -1, {{0, 255, 0}, {255, 0, 255}}},
        {tiny_png(640, 480, 1, 0, ""), true, 2, {black}},
        {bad_crc, false, 0, {}},
        {tiny_png(640, 480, 1, 0, "").substr(0, 40), false, 0, {}},
        {tiny_png(640, 480, 1, 0, "") + "x", false, 0, {}},  // a byte after IEND
        {"GIF89a" + std::string(40, '\0'), false, 0, {}},
    };
    const ScratchFolder scratch;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const std::string path = scratch.file("case" + std::to_string(k) + ".png");
        write_file(path, cases[k].png);
        const PngReading png = read_png(path);
        EXPECT_EQ(png.ok, cases[k].ok) << "case " << k << ": " << png.error;
        if (png.ok) {
            EXPECT_EQ(png.width, 640);
            EXPECT_EQ(png.height, 480);
            EXPECT_EQ(png.decoded_width, 640);
            EXPECT_EQ(png.decoded_height, 480);
            EXPECT_EQ(png.colours, cases[k].colours) << "case " << k;
            EXPECT_EQ(png.used, cases[k].used) << "case " << k;
        }
    }
}

TEST(FigurePng, Is640By480InTwoColours)
{
    for (const Tool* tool : {&pngcheck, &pngtopnm, &pnmfile, &ppmhist})
        ASSERT_TRUE(found(*tool));
    const PngReading png = read_png(data_dir + "figure.png");
    ASSERT_TRUE(png.ok) << png.error;
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 480);
    EXPECT_EQ(png.decoded_width, 640);
    EXPECT_EQ(png.decoded_height, 480);
    EXPECT_EQ(png.colours, 2) << "bit depth " << png.bit_depth << ", colour type "
                              << png.colour_type;
    EXPECT_EQ(png.used, (std::set<Rgb>{black, white})) << "only black and white, both drawn";
}

// The band at the foot of the picture, where the viewer's prompt stood
// (y 440 to 479), is white: the drawing ends above it. The pixels are read
// from pngtopnm's bitmap (PBM, a set bit is black).
TEST(FigurePng, IsWhiteWhereTheViewersPromptStood)
{
    ASSERT_TRUE(found(pngtopnm));
    const ToolRun decode = run_tool(pngtopnm, {data_dir + "figure.png"});
    ASSERT_EQ(decode.exit_code, 0) << decode.errors;
    std::istringstream in(decode.output);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    ASSERT_EQ(magic, "P4") << "a two-colour picture decodes to a bitmap";
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    in.get();  // the one blank after the header
    const std::size_t row_bytes = 640 / 8;
    const std::string bits = decode.output.substr(static_cast<std::size_t>(in.tellg()));
    ASSERT_EQ(bits.size(), row_bytes * 480);
    std::size_t black_below = 0, black_above = 0;
    for (std::size_t y = 0; y < 480; ++y)
        for (std::size_t x = 0; x < row_bytes; ++x) {
            const auto byte = static_cast<unsigned char>(bits[y * row_bytes + x]);
            const auto set = static_cast<std::size_t>(std::bitset<8>(byte).count());
            (y >= 440 ? black_below : black_above) += set;
        }
    EXPECT_EQ(black_below, 0u) << "black pixels at the foot of the picture";
    EXPECT_GT(black_above, 10000u) << "the drawing itself";
}

// ---------------------------------------------------------------------------
// The templates: plain ASCII with CR LF line ends, short lines, no run of
// plus signs (a reader of the sheet looks for one to find the results), and
// the list of results that the student is to compute, in the order of the
// results block, each with its unit.

struct Result {
    const char* label;
    const char* unit;  // as the template writes it in brackets
};

struct TemplateCase {
    int variant;
    const char* given;  // the fifth input, named in the list of what is given
    std::vector<Result> results;
};

const std::vector<TemplateCase>& template_cases()
{
    static const std::vector<TemplateCase> cases = {
        {1, "I", {{"ALFA", "1/m"}, {"ALFA*h", "-"}, {"Jmax", "A/m*m"}, {"fi(J0)", "rad"},
                  {"Jmin", "A/m*m"}, {"fi(Jmin)", "rad"}, {"abs[Jmin/J0] v %", "%"},
                  {"f1", "Hz"}, {"Z/l", "Ohm/m"}, {"fi(Z/l)", "rad"}, {"Ref/l", "Ohm/m"},
                  {"Rss/l", "Ohm/m"}, {"Li/l", "H/m"}, {"Ref/Rss", "-"}, {"P/l", "W/m"},
                  {"d", "m"}, {"d1", "m"}}},
        {2, "Jmax", {{"ALFA", "1/m"}, {"ALFA*h", "-"}, {"Jmin", "A/m*m"}, {"fi(Jmin)", "rad"},
                     {"abs[Jmin/J0] v %", "%"}, {"I", "A"}, {"fi(I)", "rad"}, {"psi", "rad"},
                     {"f1", "Hz"}, {"Z/l", "Ohm/m"}, {"fi(Z/l)", "rad"}, {"Ref/l", "Ohm/m"},
                     {"Rss/l", "Ohm/m"}, {"Li/l", "H/m"}, {"Ref/Rss", "-"}, {"P/l", "W/m"},
                     {"P1/l", "W/m"}, {"d", "m"}}},
        {3, "Jmin", {{"ALFA", "1/m"}, {"ALFA*h", "-"}, {"Jmax", "A/m*m"}, {"fi(J0)", "rad"},
                     {"I", "A"}, {"fi(I)", "rad"}, {"Z/l", "Ohm/m"}, {"fi(Z/l)", "rad"},
                     {"Ref/l", "Ohm/m"}, {"Rss/l", "Ohm/m"}, {"Li/l", "H/m"},
                     {"Ref/Rss", "-"}, {"Z1/l", "Ohm/m"}, {"fi(Z1/l)", "rad"},
                     {"Ref1/l", "Ohm/m"}, {"Rss1/l", "Ohm/m"}, {"Li1/l", "H/m"},
                     {"Ref1/Rss1", "-"}, {"P/l", "W/m"}, {"h1", "m"}, {"b1", "m"},
                     {"d", "m"}}},
    };
    return cases;
}

std::vector<std::string> crlf_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));  // no line end: the caller sees it
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(Templates, ArePlainAsciiWithCrLfAndShortLines)
{
    for (const TemplateCase& c : template_cases()) {
        const std::string name = "zerizo_" + std::to_string(c.variant) + ".txt";
        const std::string text = read_file(data_dir + name);
        ASSERT_GT(text.size(), 500u) << name;
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name << ": last line end";
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(text[i]);
            if (ch == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << name << " @" << i;
            } else if (ch == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << name << " @" << i;
            } else {
                EXPECT_TRUE(ch >= 32 && ch < 127) << name << " @" << i << " byte " << int(ch);
            }
        }
        EXPECT_EQ(text.find("++"), std::string::npos) << name;
        for (const std::string& line : crlf_lines(text))
            EXPECT_LE(line.size(), 100u) << name << ": " << line;
    }
}

TEST(Templates, ListEveryResultInBlockOrderWithItsUnit)
{
    for (const TemplateCase& c : template_cases()) {
        const std::string name = "zerizo_" + std::to_string(c.variant) + ".txt";
        const std::vector<std::string> lines = crlf_lines(read_file(data_dir + name));
        // The numbered items "  N. LABEL  meaning ... [unit]", an item may go on
        // over the next lines until the next item or an empty line.
        std::vector<std::pair<std::string, std::string>> items;  // label, item text
        for (const std::string& line : lines) {
            std::istringstream words(line);
            std::string number;
            words >> number;
            const bool is_item = number.size() >= 2 && number.back() == '.' &&
                                 number.find_first_not_of("0123456789") == number.size() - 1;
            if (is_item) {
                ASSERT_EQ(std::stoi(number), static_cast<int>(items.size()) + 1)
                    << name << ": " << line;
                const std::size_t start = line.find(number) + number.size();
                const std::size_t label = line.find_first_not_of(' ', start);
                const std::size_t gap = line.find("  ", label);  // the label ends at two blanks
                items.emplace_back(line.substr(label, gap - label), line);
            } else if (!items.empty() && !line.empty() && line[0] == ' ' &&
                       items.back().second.find('[') == std::string::npos) {
                items.back().second += line;
            } else if (!items.empty() && line.empty()) {
                break;
            }
        }
        ASSERT_EQ(items.size(), c.results.size()) << name;
        for (std::size_t k = 0; k < items.size(); ++k) {
            EXPECT_EQ(items[k].first, c.results[k].label) << name << " item " << k + 1;
            const std::string unit = std::string("[") + c.results[k].unit + "]";
            EXPECT_NE(items[k].second.find(unit), std::string::npos)
                << name << " item " << k + 1 << " lacks " << unit << ": " << items[k].second;
        }
    }
}

TEST(Templates, SayWhatIsGivenAndHowToAnswer)
{
    const char* const phrases[] = {
        "GAMA", "h/b", "figure.png",            // the setting and the picture
        "desetinnou tecku", "1.234E+0002",      // how numbers are written
        "nepridavejte, nemazte ani neprehazujte",  // keep every line
        "5 %",                                  // the tolerance
    };
    for (const TemplateCase& c : template_cases()) {
        const std::string name = "zerizo_" + std::to_string(c.variant) + ".txt";
        const std::string text = read_file(data_dir + name);
        for (const char* phrase : phrases)
            EXPECT_NE(text.find(phrase), std::string::npos) << name << " lacks " << phrase;
        const std::string given = std::string("\r\n  ") + c.given + " ";
        EXPECT_NE(text.find(given), std::string::npos) << name << " does not give " << c.given;
        // The generator puts the inputs and the results right after the text.
        const std::vector<std::string> lines = crlf_lines(text);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("nize"), std::string::npos) << name << ": " << lines.back();
    }
}

}  // namespace
