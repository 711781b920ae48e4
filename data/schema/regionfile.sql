-- The tables of a unit-price file dj<N>.djk, as its template zqjgk.mdb is
-- built with them. The program brings a region file of an older layout up to
-- date from this same text (project/unitpricefile): a missing table is made
-- with its index, a missing column added with its default. One column a
-- line, "--" comments only.

-- Identity of a unit-price file, one row; the template holds none.
CREATE TABLE IF NOT EXISTS dqsm (
  djbh INTEGER DEFAULT 0,                    -- region number 0..255 = number in the file name
  dqsm TEXT                                  -- region description, may be Null
);

-- Market and comparison prices, one row per code; rows are added by
-- position (code, market, comparison).
CREATE TABLE IF NOT EXISTS cljg (
  clbh TEXT,                                 -- 0: resource code (9 chars) or BC.../BJ...
  clscj REAL DEFAULT 0,                      -- 1: market price; 0 or Null counts as missing
  clbxj REAL DEFAULT 0                       -- 2: comparison price
);

CREATE UNIQUE INDEX IF NOT EXISTS clbh ON cljg (clbh);
