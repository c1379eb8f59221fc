// Every assignment there is. The assignment depends on the key word only
// through its 16-bit value, and a value above 32767 has none, so the 32,768
// values 0 to 32767 are all of them. For each, the six files of a run are
// made from fixed templates, and one digest of all their bytes, value after
// value, is compared with the digest committed below. Any change of any
// printed byte of any assignment changes it.
//
// The digest is FNV-1a of 64 bits: not a protection against a forger, but
// an accidental change of the output passes it with a chance of 2^-64.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "generator/assignment.h"
#include "generator/field/variant_computation.h"
#include "generator/file_names.h"
#include "generator/float_faults.h"
#include "generator/inputs.h"
#include "generator/output/data_file.h"
#include "generator/output/text_report.h"
#include "generator/random_generator.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

constexpr std::uint64_t committed_digest = 0xf4d2caf0d5d0bbb3ull;

class Fnv1a {
public:
    void add(const std::string& bytes)
    {
        for (const unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The template of variant n: two lines, CR LF.
std::string fixed_template(int variant)
{
    return "Sablona varianty " + std::to_string(variant) + "\r\nDruhy radek\r\n";
}

TEST(AssignmentSweep, EveryKeyWordValueGivesTheCommittedFiles)
{
    test::TempDir dir;
    for (int variant = 1; variant <= 3; ++variant)
        test::write_file(dir / ("zerizo_" + std::to_string(variant) + ".txt"),
                         fixed_template(variant));
    Fnv1a digest;
    for (unsigned value = 0; value <= 32767; ++value) {
        Assignment a;
        RandomGenerator generator;
        clear_float_faults();
        a.variant = generator.choose_variant(static_cast<std::uint16_t>(value));
        generator.reset_generator(static_cast<std::uint16_t>(value));
        draw_inputs(generator, a);
        compute_variant(a);
        ASSERT_EQ(float_fault_code(), 0) << "value " << value;

        const FileNames n = build_file_names(a.variant, dir.prefix(), dir.prefix(), dir.prefix());
        std::filesystem::remove(n.sheet_log);
        std::filesystem::remove(n.solution_log);
        write_text_report(a, n.template_text, n.sheet, OpenMode::create);
        write_text_report(a, n.template_text, n.sheet_log, OpenMode::append_or_create);
        write_text_report(a, n.template_text, n.sheet_copy, OpenMode::create);
        write_data_file(a, n.solution, OpenMode::create);
        write_data_file(a, n.solution_log, OpenMode::append_or_create);
        write_data_file(a, n.solution_copy, OpenMode::create);
        for (const std::string* path : {&n.sheet, &n.sheet_log, &n.sheet_copy, &n.solution,
                                        &n.solution_log, &n.solution_copy})
            digest.add(test::read_file(*path));
    }
    EXPECT_EQ(digest.value(), committed_digest) << std::hex << digest.value();
}

}  // namespace
}  // namespace zerizo
