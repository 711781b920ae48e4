-- Reference quota book (ckdek.mdb), read only.
-- DEMO CONTENT: invented quotas, among them the eight with entry rules
-- (4, 5, 9, 98, 99, 101, 102, 106). The rule tables have the layout of the
-- hydraulic book and are empty.

BEGIN;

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

-- Transfer haul, one row per quota (the demo book holds none).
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

-- Bracketed lines: one row per bracketed line position of a quota range.
CREATE TABLE kh (
  s1 INTEGER DEFAULT 0,                      -- first quota of the range
  s2 INTEGER DEFAULT 0,                      -- last quota of the range (included)
  xh INTEGER DEFAULT 0                       -- bracketed line position from 1
);

-- Indexes
CREATE UNIQUE INDEX degg_de ON degg (de);
CREATE UNIQUE INDEX de_de ON de (de);
CREATE UNIQUE INDEX xm_de ON xm (de);

-- Demo quotas
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1, NULL, NULL, '钻孔灌注桩泥浆制备', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4, NULL, NULL, '深层水泥搅拌桩', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (98, NULL, NULL, '高压旋喷桩', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5, NULL, NULL, '深层水泥搅拌桩 三轴', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (9, NULL, NULL, '粉体喷射搅拌桩', 'm', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (99, NULL, NULL, '高压旋喷桩 三重管法', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (101, NULL, NULL, '水下抛填袋装砂', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (102, NULL, NULL, '水泥搅拌桩 加固体', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (106, NULL, NULL, '挤密砂桩 陆上', 'm3', 10);

-- Consumptions: unlisted columns keep their default 0
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1, 3.2, 10.5, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (4, 8, 1.2, 0.4, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (98, 6.5, 0.6, 2, 1.5, 3);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (5, 7.5, 1.4, 0.45, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (9, 5, 0.8, 0.6, 1.5, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (99, 7, 0.65, 2.2, 1.8, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (101, 4.5, 108, 0.12, 0.06, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (102, 6, 0.5, 1.8, 1.2, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17) VALUES (106, 9.8, 12.4, 0.02, 3, 0.01, 0.6, 2.5, 18, 0.32, 0.08, 0.15, 4, 0.06, 0.01, 2, 0.9, 0.4);

-- Codes and names: unlisted columns stay Null (the lines end there)
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1, '50-  1- 1', '人工', '26-114- 1', '钻孔灌注桩泥浆', '70-  5-21', '混凝土搅拌机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (4, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (98, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 4-  1- 8', '普通硅酸盐水泥', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (5, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (9, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', '70-  3- 1', '履带式起重机', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (99, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 4-  1- 9', '普通硅酸盐水泥', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (101, '50-  1- 1', '人工', ' 5-  9- 1', '中粗砂', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (102, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 4-  1- 8', '普通硅酸盐水泥', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17) VALUES (106, '50-  1- 1', '人工', ' 5-  9- 1', '中粗砂', ' 4-  1- 8', '普通硅酸盐水泥', '24- 41- 1', '水', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '13-167- 7', '柴油', '24- 53- 1', '电', '70-  3- 1', '履带式起重机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '27- 55- 1', '钻头摊销费', '70-  7- 5', '柴油发电机', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费', ' 5- 49-30', '碎石', '70-  2- 3', '载重汽车');

-- Bracketed lines
INSERT INTO kh (s1, s2, xh) VALUES (1, 1, 3);
INSERT INTO kh (s1, s2, xh) VALUES (4, 5, 4);

COMMIT;
