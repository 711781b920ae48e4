-- Ship/machine shift-cost library (stb.mdb), read only.
-- DEMO CONTENT: invented shift costs for the demo ships and machines.

BEGIN;

-- Code -> consumable set.
CREATE TABLE cjclid (
  cjbh TEXT,                                 -- ship/machine code
  cjclid INTEGER DEFAULT 0                   -- 1: consumable set number 0..255
);

CREATE UNIQUE INDEX cjbh ON cjclid (cjbh);

-- Consumable sets; positions 1..4 are read by position.
CREATE TABLE cjclbh (
  clid INTEGER DEFAULT 0,                    -- set number
  clbh1 TEXT,                                -- 1: code of consumable 1
  clbh2 TEXT,                                -- 2: consumable 2; Null after the last
  clbh3 TEXT,                                -- 3
  clbh4 TEXT                                 -- 4
);

CREATE UNIQUE INDEX clid ON cjclbh (clid);

-- Consumption per shift; positions 1..5 are read by position.
CREATE TABLE elfy (
  de TEXT,                                   -- 0: ship/machine code
  sl1 REAL DEFAULT 0,                        -- 1: amount of consumable 1 per shift
  sl2 REAL DEFAULT 0,                        -- 2
  sl3 REAL DEFAULT 0,                        -- 3
  sl4 REAL DEFAULT 0,                        -- 4
  je REAL DEFAULT 0                          -- 5: money amount per shift, added unchanged
);

CREATE UNIQUE INDEX de ON elfy (de);

-- First-class cost per shift.
CREATE TABLE yljj (
  de TEXT,                                   -- 0: ship/machine code
  jj REAL DEFAULT 0                          -- 1: first-class cost per shift
);

CREATE UNIQUE INDEX yljj_de ON yljj (de);

-- 1 ships: crew, diesel, fresh water; 2 diesel machines; 3 petrol machines;
-- 4 electric machines
INSERT INTO cjclbh (clid, clbh1, clbh2, clbh3, clbh4) VALUES (1, '50-  1- 2', '13-167- 8', '24- 41- 4', NULL);
INSERT INTO cjclbh (clid, clbh1, clbh2, clbh3, clbh4) VALUES (2, '50-  1- 3', '13-167- 7', NULL, NULL);
INSERT INTO cjclbh (clid, clbh1, clbh2, clbh3, clbh4) VALUES (3, '50-  1- 3', '13-  8- 1', NULL, NULL);
INSERT INTO cjclbh (clid, clbh1, clbh2, clbh3, clbh4) VALUES (4, '50-  1- 3', '24- 53- 1', NULL, NULL);

INSERT INTO cjclid (cjbh, cjclid) VALUES ('60-  6- 7', 1);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('60-  7- 3', 1);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('60-  7- 5', 1);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  1- 2', 2);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  1- 8', 2);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  2- 3', 3);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 1', 2);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  5-21', 4);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  7- 5', 2);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  7- 6', 2);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  7- 8', 2);

INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('60-  6- 7', 6, 380, 2.5, 0, 12);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('60-  7- 3', 8, 560, 3, 0, 15);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('60-  7- 5', 9, 840, 3.5, 0, 18);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  1- 2', 2, 63.5, 0, 0, 0);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  1- 8', 2, 53.6, 0, 0, 0);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  2- 3', 1, 38, 0, 0, 8.6);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 1', 2, 41.2, 0, 0, 0);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  5-21', 1, 43.4, 0, 0, 0);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  7- 5', 1, 172, 0, 0, 0);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  7- 6', 1, 264, 0, 0, 0);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  7- 8', 2, 420, 0, 0, 0);

-- 70-  1- 8 has a first-class cost with a third decimal, so its computed
-- prices end on a rounding tie (market 754.285 -> 754.29)
INSERT INTO yljj (de, jj) VALUES ('60-  6- 7', 1520.6);
INSERT INTO yljj (de, jj) VALUES ('60-  7- 3', 1980.35);
INSERT INTO yljj (de, jj) VALUES ('60-  7- 5', 2650.8);
INSERT INTO yljj (de, jj) VALUES ('70-  1- 2', 512.34);
INSERT INTO yljj (de, jj) VALUES ('70-  1- 8', 198.365);
INSERT INTO yljj (de, jj) VALUES ('70-  2- 3', 120.5);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 1', 356.7);
INSERT INTO yljj (de, jj) VALUES ('70-  5-21', 36.8);
INSERT INTO yljj (de, jj) VALUES ('70-  7- 5', 110.25);
INSERT INTO yljj (de, jj) VALUES ('70-  7- 6', 150.1);
INSERT INTO yljj (de, jj) VALUES ('70-  7- 8', 230.4);

-- ===== Haul and rebar rules: ships and machines of the fixed haul of quota
-- 3532 and the land haul codes (kept if already present); the 15 t crawler
-- crane of that haul stands with the crawler cranes of the chapter rules =====
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('60-  7- 9', 1);
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('60-  7-10', 1);
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('60- 11-12', 1);
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('70-  2- 5', 2);
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('70-  2- 7', 2);
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('70-  7- 4', 2);
INSERT OR IGNORE INTO cjclid (cjbh, cjclid) VALUES ('70-  8-16', 4);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('60-  7- 9', 12, 1580, 5, 0, 25);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('60-  7-10', 14, 2150, 6, 0, 30);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('60- 11-12', 4, 0, 1.5, 0, 0);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  2- 5', 1, 52, 0, 0, 9.5);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  2- 7', 1, 68, 0, 0, 11.2);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  7- 4', 1, 118, 0, 0, 0);
INSERT OR IGNORE INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  8-16', 0, 96.5, 0, 0, 0);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('60-  7- 9', 4210.6);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('60-  7-10', 5380.4);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('60- 11-12', 980.2);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('70-  2- 5', 160.3);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('70-  2- 7', 238.7);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('70-  7- 4', 86.5);
INSERT OR IGNORE INTO yljj (de, jj) VALUES ('70-  8-16', 12.3);
-- ===== end of the haul and rebar block =====

-- ==== Chapter rules and coefficient dialogs: crawler cranes ====
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 2', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 2', 2, 37.6, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 2', 331.18);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 3', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 3', 2, 42.1, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 3', 370.38);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 4', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 4', 2, 55.7, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 4', 489.83);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 5', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 5', 2, 63.3, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 5', 556.76);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 6', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 6', 2, 78.2, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 6', 687.94);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 7', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 7', 2, 93.0, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 7', 818.51);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 8', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 8', 2, 107.5, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 8', 946.28);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3- 9', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3- 9', 2, 138.2, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3- 9', 1215.72);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3-10', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3-10', 2, 209.4, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3-10', 1843.0);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3-11', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3-11', 2, 232.5, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3-11', 2046.33);
INSERT INTO cjclid (cjbh, cjclid) VALUES ('70-  3-12', 2);
INSERT INTO elfy (de, sl1, sl2, sl3, sl4, je) VALUES ('70-  3-12', 2, 342.5, 0, 0, 0);
INSERT INTO yljj (de, jj) VALUES ('70-  3-12', 3014.17);
-- ==== end of the chapter rules block ====

COMMIT;
