#pragma once

// The three prices every resource, line and amount of an estimate carries
// side by side: the base price of the quota books (基价, column jj), the
// market price of the project's region (市场价, scj) and the comparison price
// (比选价, bxj). Passes that treat the three alike index them 0, 1, 2 in that
// order, as the columns of the files stand.
struct Prices {
    enum Index { Base = 0, Market = 1, Comparison = 2 };

    double base = 0;
    double market = 0;
    double comparison = 0;

    double& operator[](int k) { return this->*kAt[k]; }
    const double& operator[](int k) const { return this->*kAt[k]; }

    friend bool operator==(const Prices&, const Prices&) = default;

private:
    static constexpr double Prices::* kAt[3] = {&Prices::base, &Prices::market, &Prices::comparison};
};
