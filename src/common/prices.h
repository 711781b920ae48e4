#pragma once

#include <cstddef>
#include <iterator>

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

    // The three in index order, for the passes that treat them alike
    // (range for, std::all_of).
    template <class Owner, class Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(Owner* owner, int k) : owner_(owner), k_(k) {}
        reference operator*() const { return (*owner_)[k_]; }
        pointer operator->() const { return &(*owner_)[k_]; }
        Iterator& operator++()
        {
            ++k_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++k_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.owner_ == b.owner_ && a.k_ == b.k_; }

    private:
        Owner* owner_ = nullptr;
        int k_ = 0;
    };
    using iterator = Iterator<Prices, double>;
    using const_iterator = Iterator<const Prices, const double>;

    static constexpr int size() { return 3; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, 3}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, 3}; }

    friend bool operator==(const Prices&, const Prices&) = default;

private:
    static constexpr double Prices::* kAt[3] = {&Prices::base, &Prices::market, &Prices::comparison};
};
