// The data files of the course package: the three assignment templates and
// the figure of the slot (SVG and its PNG rendering).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string data_dir = std::string(ZERIZO_SOURCE_DIR) + "/data/";

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------------------
// A small XML scanner: enough to tell whether a hand-written SVG is well
// formed (one root, balanced and properly nested tags, quoted attributes) and
// to collect its elements with their attributes and character data.

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // character data directly inside, entities decoded
};

struct XmlScan {
    bool ok = false;
    std::string error;
    std::vector<XmlElement> elements;  // in document order; [0] is the root
};

bool is_name_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<std::string> decode_entities(const std::string& raw)
{
    static const std::map<std::string, std::string> named = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '<')
            return std::nullopt;
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        if (semi == std::string::npos)
            return std::nullopt;
        const auto it = named.find(raw.substr(i + 1, semi - i - 1));
        if (it == named.end())
            return std::nullopt;
        out += it->second;
        i = semi;
    }
    return out;
}

XmlScan scan_xml(const std::string& doc)
{
    XmlScan scan;
    std::vector<std::size_t> open;  // indices of the elements not yet closed
    bool root_seen = false;
    auto fail = [&](const std::string& why) {
        scan.ok = false;
        scan.error = why;
        return scan;
    };
    std::size_t i = 0;
    while (i < doc.size()) {
        if (doc[i] != '<') {
            const std::size_t next = doc.find('<', i);
            const std::string raw = doc.substr(i, next == std::string::npos ? next : next - i);
            const auto text = decode_entities(raw);
            if (!text)
                return fail("bad character data");
            if (open.empty()) {
                if (text->find_first_not_of(" \t\r\n") != std::string::npos)
                    return fail("text outside the root element");
            } else {
                scan.elements[open.back()].text += *text;
            }
            i = next == std::string::npos ? doc.size() : next;
            continue;
        }
        if (doc.compare(i, 4, "<!--") == 0) {
            const std::size_t end = doc.find("-->", i + 4);
            if (end == std::string::npos)
                return fail("unterminated comment");
            if (doc.find("--", i + 4) != end)
                return fail("two hyphens inside a comment");
            i = end + 3;
            continue;
        }
        if (doc.compare(i, 2, "<?") == 0) {
            const std::size_t end = doc.find("?>", i + 2);
            if (end == std::string::npos || root_seen)
                return fail("misplaced processing instruction");
            i = end + 2;
            continue;
        }
        if (doc.compare(i, 2, "</") == 0) {
            std::size_t j = i + 2;
            while (j < doc.size() && is_name_char(doc[j]))
                ++j;
            const std::string name = doc.substr(i + 2, j - i - 2);
            while (j < doc.size() && is_space(doc[j]))
                ++j;
            if (j >= doc.size() || doc[j] != '>')
                return fail("bad end tag");
            if (open.empty() || scan.elements[open.back()].name != name)
                return fail("end tag </" + name + "> does not match");
            open.pop_back();
            i = j + 1;
            continue;
        }
        // start tag or empty-element tag
        std::size_t j = i + 1;
        while (j < doc.size() && is_name_char(doc[j]))
            ++j;
        XmlElement element;
        element.name = doc.substr(i + 1, j - i - 1);
        if (element.name.empty())
            return fail("tag without a name");
        if (open.empty() && root_seen)
            return fail("second root element");
        bool self_closing = false;
        for (;;) {
            while (j < doc.size() && is_space(doc[j]))
                ++j;
            if (j >= doc.size())
                return fail("unterminated tag");
            if (doc[j] == '>') {
                ++j;
                break;
            }
            if (doc.compare(j, 2, "/>") == 0) {
                self_closing = true;
                j += 2;
                break;
            }
            const std::size_t name_start = j;
            while (j < doc.size() && is_name_char(doc[j]))
                ++j;
            const std::string attribute = doc.substr(name_start, j - name_start);
            if (attribute.empty() || j >= doc.size() || doc[j] != '=')
                return fail("bad attribute in <" + element.name + ">");
            ++j;
            if (j >= doc.size() || (doc[j] != '"' && doc[j] != '\''))
                return fail("unquoted attribute " + attribute);
            const char quote = doc[j];
            const std::size_t end = doc.find(quote, j + 1);
            if (end == std::string::npos)
                return fail("unterminated attribute " + attribute);
            const auto value = decode_entities(doc.substr(j + 1, end - j - 1));
            if (!value || !element.attributes.emplace(attribute, *value).second)
                return fail("bad or repeated attribute " + attribute);
            j = end + 1;
        }
        root_seen = true;
        scan.elements.push_back(element);
        if (!self_closing)
            open.push_back(scan.elements.size() - 1);
        i = j;
    }
    if (!root_seen)
        return fail("no root element");
    if (!open.empty())
        return fail("element <" + scan.elements[open.back()].name + "> is not closed");
    scan.ok = true;
    return scan;
}

TEST(XmlScanner, TellsWellFormedFromBroken)
{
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
    for (const Case& c : cases) {
        const XmlScan scan = scan_xml(c.doc);
        EXPECT_EQ(scan.ok, c.ok) << c.doc << " -> " << scan.error;
    }
    const XmlScan good = scan_xml(cases[0].doc);
    ASSERT_EQ(good.elements.size(), 4u);
    EXPECT_EQ(good.elements[2].name, "text");
    EXPECT_EQ(good.elements[2].text, "x & y");
}

// ---------------------------------------------------------------------------
// The figure as SVG.

class FigureSvg : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scan_ = new XmlScan(scan_xml(read_file(data_dir + "figure.svg"))); }
    static void TearDownTestSuite()
    {
        delete scan_;
        scan_ = nullptr;
    }
    static XmlScan* scan_;
};
XmlScan* FigureSvg::scan_ = nullptr;

TEST_F(FigureSvg, IsWellFormedWithA640By480Root)
{
    ASSERT_TRUE(scan_->ok) << scan_->error;
    const XmlElement& root = scan_->elements.front();
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(root.attributes.at("width"), "640");
    EXPECT_EQ(root.attributes.at("height"), "480");
    EXPECT_EQ(root.attributes.at("viewBox"), "0 0 640 480");
}

TEST_F(FigureSvg, HoldsEveryLabelAsAText)
{
    ASSERT_TRUE(scan_->ok) << scan_->error;
    const char* const labels[] = {
        "Povrchový jev elektrický", "Pokračujte stisknutím ENTER",
        "μr → ∞", "γ, μr = 1", "J", "h", "b", "l",
    };
    for (const char* label : labels) {
        int found = 0;
        for (const XmlElement& e : scan_->elements)
            if (e.name == "text" && e.text == label)
                ++found;
        EXPECT_EQ(found, 1) << "label " << label;
    }
}

TEST_F(FigureSvg, IsDrawnInBlackOnWhiteOnly)
{
    ASSERT_TRUE(scan_->ok) << scan_->error;
    int painted = 0;
    for (const XmlElement& e : scan_->elements) {
        EXPECT_NE(e.name, "image") << "embedded pictures are not part of the drawing";
        EXPECT_EQ(e.attributes.count("style"), 0u) << "<" << e.name << "> style hides colours";
        EXPECT_EQ(e.attributes.count("opacity"), 0u) << "<" << e.name << "> opacity gives grey";
        for (const char* paint : {"fill", "stroke", "color", "stop-color"}) {
            const auto it = e.attributes.find(paint);
            if (it == e.attributes.end())
                continue;
            ++painted;
            const std::string& v = it->second;
            EXPECT_TRUE(v == "#000" || v == "#fff" || v == "none" || v.rfind("url(#", 0) == 0)
                << "<" << e.name << "> " << paint << "=\"" << v << "\"";
        }
    }
    EXPECT_GT(painted, 10);
}

// ---------------------------------------------------------------------------
// PNG header: signature, chunks with their CRCs, IHDR and the palette.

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

std::uint32_t big_endian(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<unsigned char>(s[at + k]);
    return v;
}

struct PngInfo {
    bool ok = false;
    std::string error;
    std::uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    int colours = 0;  // the number of colours a pixel can take
};

PngInfo read_png_header(const std::string& png)
{
    PngInfo info;
    auto fail = [&](const std::string& why) {
        info.ok = false;
        info.error = why;
        return info;
    };
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (png.compare(0, 8, signature) != 0)
        return fail("no PNG signature");
    std::size_t at = 8;
    int palette_entries = -1;
    bool ihdr = false, idat = false, iend = false;
    while (at < png.size() && !iend) {
        if (png.size() - at < 12)
            return fail("truncated chunk");
        const std::uint32_t length = big_endian(png, at);
        if (png.size() - at - 12 < length)
            return fail("truncated chunk data");
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        if (crc32(type + data) != big_endian(png, at + 8 + length))
            return fail("bad CRC in " + type);
        if (!ihdr && type != "IHDR")
            return fail("first chunk is not IHDR");
        if (type == "IHDR") {
            if (ihdr || length != 13)
                return fail("bad IHDR");
            ihdr = true;
            info.width = big_endian(data, 0);
            info.height = big_endian(data, 4);
            info.bit_depth = static_cast<unsigned char>(data[8]);
            info.colour_type = static_cast<unsigned char>(data[9]);
        } else if (type == "PLTE") {
            if (length % 3 != 0)
                return fail("bad PLTE");
            palette_entries = static_cast<int>(length / 3);
        } else if (type == "IDAT") {
            idat = true;
        } else if (type == "IEND") {
            iend = true;
        }
        at += 12 + length;
    }
    if (!ihdr || !idat || !iend)
        return fail("IHDR, IDAT or IEND missing");
    if (at != png.size())
        return fail("bytes after IEND");
    if (info.colour_type == 0)
        info.colours = 1 << info.bit_depth;
    else if (info.colour_type == 3)
        info.colours = std::min(palette_entries, 1 << info.bit_depth);
    else
        info.colours = -1;  // true colour or with alpha: not a two-colour picture
    info.ok = true;
    return info;
}

std::string chunk(const std::string& type, const std::string& data)
{
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc32(type + data));
}

std::string tiny_png(std::uint32_t width, std::uint32_t height, int depth, int type,
                     const std::string& palette)
{
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string ihdr = be(width) + be(height);
    ihdr += {static_cast<char>(depth), static_cast<char>(type), 0, 0, 0};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", ihdr);
    if (!palette.empty())
        png += chunk("PLTE", palette);
    png += chunk("IDAT", std::string("\x78\x01", 2));
    png += chunk("IEND", "");
    return png;
}

TEST(PngHeader, ReadsSizeAndColoursAndRejectsDamage)
{
    const std::string two(6, '\0');
    struct Case {
        std::string png;
        bool ok;
        int colours;
    };
    std::string bad_crc = tiny_png(640, 480, 1, 0, "");
    bad_crc[8 + 8 + 13] ^= 1;  // a byte of the IHDR CRC
    const Case cases[] = {
        {tiny_png(640, 480, 1, 0, ""), true, 2},
        {tiny_png(640, 480, 8, 0, ""), true, 256},
        {tiny_png(640, 480, 1, 3, two), true, 2},
        {tiny_png(640, 480, 8, 3, std::string(9, '\0')), true, 3},
        {tiny_png(640, 480, 8, 2, ""), true, -1},
        {bad_crc, false, 0},
        {tiny_png(640, 480, 1, 0, "").substr(0, 40), false, 0},
        {"GIF89a" + std::string(40, '\0'), false, 0},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const PngInfo info = read_png_header(cases[k].png);
        EXPECT_EQ(info.ok, cases[k].ok) << "case " << k << ": " << info.error;
        if (info.ok) {
            EXPECT_EQ(info.width, 640u);
            EXPECT_EQ(info.height, 480u);
            EXPECT_EQ(info.colours, cases[k].colours) << "case " << k;
        }
    }
}

TEST(FigurePng, Is640By480InTwoColours)
{
    const PngInfo info = read_png_header(read_file(data_dir + "figure.png"));
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.width, 640u);
    EXPECT_EQ(info.height, 480u);
    EXPECT_EQ(info.colours, 2) << "bit depth " << info.bit_depth << ", colour type "
                               << info.colour_type;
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
