-- Tables of a quota book, shared by wobrinde1.mdb, ckdek.mdb and xgdek.mdb:
-- the three books have one layout, so the code reads them alike.

-- Quota headers, one row per quota. de is the first column; the others are
-- read by name and follow the order in which the header is described.
CREATE TABLE degg (
  de INTEGER DEFAULT 0,                      -- 0: quota number, the key
  bh TEXT,                                   -- number within its section (text)
  zjh TEXT,                                  -- section key CCSS, e.g. 0101
  demc TEXT,                                 -- quota name
  dedw TEXT,                                 -- unit, e.g. m3
  gclsl INTEGER DEFAULT 0                    -- unit quantity (e.g. 100)
);

-- Consumptions, one row per quota: column i holds line i.
CREATE TABLE de (
  de INTEGER DEFAULT 0,                      -- 0: quota number
  de1 REAL DEFAULT 0,                        -- i: consumption of line i (43 lines are read)
  de2 REAL DEFAULT 0,
  de3 REAL DEFAULT 0,
  de4 REAL DEFAULT 0,
  de5 REAL DEFAULT 0,
  de6 REAL DEFAULT 0,
  de7 REAL DEFAULT 0,
  de8 REAL DEFAULT 0,
  de9 REAL DEFAULT 0,
  de10 REAL DEFAULT 0,
  de11 REAL DEFAULT 0,
  de12 REAL DEFAULT 0,
  de13 REAL DEFAULT 0,
  de14 REAL DEFAULT 0,
  de15 REAL DEFAULT 0,
  de16 REAL DEFAULT 0,
  de17 REAL DEFAULT 0,
  de18 REAL DEFAULT 0,
  de19 REAL DEFAULT 0,
  de20 REAL DEFAULT 0,
  de21 REAL DEFAULT 0,
  de22 REAL DEFAULT 0,
  de23 REAL DEFAULT 0,
  de24 REAL DEFAULT 0,
  de25 REAL DEFAULT 0,
  de26 REAL DEFAULT 0,
  de27 REAL DEFAULT 0,
  de28 REAL DEFAULT 0,
  de29 REAL DEFAULT 0,
  de30 REAL DEFAULT 0,
  de31 REAL DEFAULT 0,
  de32 REAL DEFAULT 0,
  de33 REAL DEFAULT 0,
  de34 REAL DEFAULT 0,
  de35 REAL DEFAULT 0,
  de36 REAL DEFAULT 0,
  de37 REAL DEFAULT 0,
  de38 REAL DEFAULT 0,
  de39 REAL DEFAULT 0,
  de40 REAL DEFAULT 0,
  de41 REAL DEFAULT 0,
  de42 REAL DEFAULT 0,
  de43 REAL DEFAULT 0
);

-- Resource codes, one row per quota: column 2i-1 the code of line i,
-- column 2i its name.
CREATE TABLE xm (
  de INTEGER DEFAULT 0,                      -- 0: quota number
  bh1 TEXT,                                  -- 2i-1: code of line i; Null ends the lines
  mc1 TEXT,                                  -- 2i: name of line i (never read at entry)
  bh2 TEXT,
  mc2 TEXT,
  bh3 TEXT,
  mc3 TEXT,
  bh4 TEXT,
  mc4 TEXT,
  bh5 TEXT,
  mc5 TEXT,
  bh6 TEXT,
  mc6 TEXT,
  bh7 TEXT,
  mc7 TEXT,
  bh8 TEXT,
  mc8 TEXT,
  bh9 TEXT,
  mc9 TEXT,
  bh10 TEXT,
  mc10 TEXT,
  bh11 TEXT,
  mc11 TEXT,
  bh12 TEXT,
  mc12 TEXT,
  bh13 TEXT,
  mc13 TEXT,
  bh14 TEXT,
  mc14 TEXT,
  bh15 TEXT,
  mc15 TEXT,
  bh16 TEXT,
  mc16 TEXT,
  bh17 TEXT,
  mc17 TEXT,
  bh18 TEXT,
  mc18 TEXT,
  bh19 TEXT,
  mc19 TEXT,
  bh20 TEXT,
  mc20 TEXT,
  bh21 TEXT,
  mc21 TEXT,
  bh22 TEXT,
  mc22 TEXT,
  bh23 TEXT,
  mc23 TEXT,
  bh24 TEXT,
  mc24 TEXT,
  bh25 TEXT,
  mc25 TEXT,
  bh26 TEXT,
  mc26 TEXT,
  bh27 TEXT,
  mc27 TEXT,
  bh28 TEXT,
  mc28 TEXT,
  bh29 TEXT,
  mc29 TEXT,
  bh30 TEXT,
  mc30 TEXT,
  bh31 TEXT,
  mc31 TEXT,
  bh32 TEXT,
  mc32 TEXT,
  bh33 TEXT,
  mc33 TEXT,
  bh34 TEXT,
  mc34 TEXT,
  bh35 TEXT,
  mc35 TEXT,
  bh36 TEXT,
  mc36 TEXT,
  bh37 TEXT,
  mc37 TEXT,
  bh38 TEXT,
  mc38 TEXT,
  bh39 TEXT,
  mc39 TEXT,
  bh40 TEXT,
  mc40 TEXT,
  bh41 TEXT,
  mc41 TEXT,
  bh42 TEXT,
  mc42 TEXT,
  bh43 TEXT,
  mc43 TEXT
);

-- Haul rule, one row per quota range. Positions 2..12 are read by position,
-- so the range columns take positions 0 and 1 and YJ_step follows the pairs.
-- Rows are read in stored order (the first matching row counts).
CREATE TABLE yj (
  debh1 INTEGER DEFAULT 0,                   -- lowest quota of the range; found by name, kept at 0
  debh2 INTEGER DEFAULT 0,                   -- highest quota of the range; found by name, kept at 1
  jzyj INTEGER DEFAULT 0,                    -- 2: base distance already in the quota
  bc INTEGER DEFAULT 0,                      -- 3: step length (not 0)
  dw TEXT,                                   -- 4: unit text of the distance
  hh1 INTEGER DEFAULT 0,                     -- 5: line of pair 1 (0 ends the pairs)
  zl1 REAL DEFAULT 0,                        -- 6: increment per step of pair 1
  hh2 INTEGER DEFAULT 0,                     -- 7
  zl2 REAL DEFAULT 0,                        -- 8
  hh3 INTEGER DEFAULT 0,                     -- 9
  zl3 REAL DEFAULT 0,                        -- 10
  hh4 INTEGER DEFAULT 0,                     -- 11
  zl4 REAL DEFAULT 0,                        -- 12
  YJ_step REAL DEFAULT 0                     -- step mode, found by name; kept after the pairs
);

-- Transfer haul, one row per quota.
CREATE TABLE dy (
  de INTEGER DEFAULT 0,                      -- 0: quota number (found by name, kept first)
  bh1 TEXT,                                  -- 1: code of transfer line 1
  sl1 REAL DEFAULT 0,                        -- 2
  bh2 TEXT,                                  -- 3
  sl2 REAL DEFAULT 0,                        -- 4
  bh3 TEXT,                                  -- 5
  sl3 REAL DEFAULT 0,                        -- 6
  bh4 TEXT,                                  -- 7
  sl4 REAL DEFAULT 0,                        -- 8
  slkm REAL DEFAULT 0                        -- 9: consumption per km beyond the first
);

-- Rebar rule, one row per quota range, read by name. The quota columns hold
-- digit texts ("0" = none); readers compare them as text or as their number.
CREATE TABLE gjtab (
  debh1 INTEGER DEFAULT 0,                   -- first quota of the range
  debh2 INTEGER DEFAULT 0,                   -- last quota of the range
  yyl TEXT DEFAULT '0',                      -- prestressed rebar quota as digit text, 0 none
  fyyl TEXT DEFAULT '0',                     -- non-prestressed rebar quota (prestressed items)
  fyyl2 TEXT DEFAULT '0',                    -- non-prestressed rebar quota (ordinary items)
  fyyl3 TEXT DEFAULT '0'                     -- rebar quota for members over 0.5 m3; 0 none
);

-- Offshore machine rule, one row per quota range. Positions 2..8 are TEXT:
-- the marker is stored as the text 1000, which readers compare both as text
-- and as the number 1000.
CREATE TABLE whjx (
  debh1 INTEGER DEFAULT 0,                   -- 0: first quota of the range
  debh2 INTEGER DEFAULT 0,                   -- 1: last quota of the range
  jx1 TEXT,                                  -- 2: 1000 (all machines) or a machine code
  jx2 TEXT,                                  -- 3: machine code
  jx3 TEXT,                                  -- 4: machine code
  jx4 TEXT,                                  -- 5: machine code
  jx5 TEXT,                                  -- 6: machine code
  jx6 TEXT,                                  -- 7: machine code
  jx7 TEXT                                   -- 8: machine code
);

CREATE UNIQUE INDEX degg_de ON degg (de);
CREATE UNIQUE INDEX de_de ON de (de);
CREATE UNIQUE INDEX xm_de ON xm (de);
