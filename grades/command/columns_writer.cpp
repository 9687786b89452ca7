// The column listing: each input's columns, "FILE: PLATFORM", the policy
// line when the policy is not the default, then "ROLE<tab>HEADER" a column
// (and a tab and its maximum when there is one); inputs separated by an
// empty line.
#include <ostream>

#include "summary.h"
#include "writer.h"

namespace {

class Columns_writer : public Writer {
  public:
    explicit Columns_writer(const Output_context& context) : c_(context) {}

    void begin() override {
        const std::vector<Input_columns>& inputs = c_.results.columns;
        for (std::size_t i = 0; i != inputs.size(); ++i) {
            const Column_listing& listing = inputs[i].listing;
            if (i != 0)
                c_.os << '\n';
            c_.os << inputs[i].input << ": " << listing.platform << '\n';
            if (policy_shown(c_.policy))
                c_.os << policy_line(c_.policy) << '\n';
            for (const Listed_column& column : listing.columns) {
                c_.os << (column.label.empty() ? role_word(column.role) : column.label.c_str())
                      << '\t' << column.header;
                if (!column.maximum.empty())
                    c_.os << '\t' << column.maximum;
                c_.os << '\n';
            }
        }
    }
    bool in_name_order() const override {
        return false;
    }

  private:
    const Output_context& c_;
};

} // namespace

std::unique_ptr<Writer> columns_writer(const Output_context& context) {
    return std::make_unique<Columns_writer>(context);
}
