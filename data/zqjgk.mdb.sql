-- Unit-price file template (zqjgk.mdb). A new dj<N>.djk is a byte copy of it.
-- DEMO CONTENT: market and comparison prices for the demo resources; dqsm is
-- left empty.

BEGIN;

-- The tables, written once for the template and the upgrade of older files.
.read schema/regionfile.sql

-- Demo prices (sheltered waters). Ships and machines hold the shift prices
-- that the shift rule computes from stb.mdb and the consumable prices here.
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 1-  5- 1', 4350, 4200);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 1- 40- 1', 6.8, 6.5);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 1- 60- 1', 6100, 5900);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 1- 90- 1', 1.6, 1.5);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 3- 22- 1', 1800, 1700);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 3- 75- 1', 0.6, 0.55);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 4-  1- 4', 480, 460);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 4-  1- 5', 530, 505);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 4-  1- 8', 475, 455);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 4-  1- 9', 525, 500);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5-  9- 1', 95, 88);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5-  9- 5', 92, 86);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5- 49-30', 88, 82);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5- 60- 1', 1.1, 1.05);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5- 70- 1', 0.85, 0.8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5- 71- 1', 1.25, 1.2);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 9- 10- 1', 1420, 1380);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-  8- 1', 8.3, 7.95);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 12- 1', 5.4, 5.1);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 90- 1', 24.5, 23);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 91- 1', 12.6, 12);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 92- 1', 21, 20);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 93- 1', 9.2, 8.8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 94- 1', 36, 34.5);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 95- 1', 1.5, 1.4);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 96- 1', 4.4, 4.2);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 97- 1', 6.2, 5.9);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 98- 1', 2.4, 2.3);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13- 99- 1', 2.2, 2.1);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-100- 1', 16, 15.2);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-101- 1', 18.5, 17.6);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-102- 1', 4.6, 4.4);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-103- 1', 30, 28.5);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-167- 7', 7.2, 6.9);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('13-167- 8', 7.1, 6.8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('24- 41- 1', 4.2, 3.9);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('24- 41- 4', 6.5, 6);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('24- 53- 1', 0.95, 0.88);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('24- 79- 1', 0.85, 0.8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('50-  1- 1', 95, 88);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('50-  1- 2', 98, 90);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('50-  1- 3', 85, 80);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('60-  6- 7', 4834.85, 4671.6);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('60-  7- 3', 6774.85, 6541.35);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('60-  7- 5', 9537.55, 9211.8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  1- 2', 1139.54, 1110.49);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  1- 8', 754.29, 728.21);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  2- 3', 529.5, 511.2);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 1', 823.34, 800.98);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  5-21', 163.03, 154.99);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  7- 5', 1433.65, 1377.05);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  7- 6', 2135.9, 2051.7);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  7- 8', 3424.4, 3288.4);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('BC001', 98, 92);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('BC002', 13800, 13100);

-- ===== Haul and rebar rules: ships and machines of the fixed haul of quota
-- 3532 and the land haul codes (kept if already present); the 15 t crawler
-- crane of that haul stands with the crawler cranes of the chapter rules =====
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('60-  7- 9', 16662.1, 16089.6);
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('60-  7-10', 22086.4, 21326.4);
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('60- 11-12', 1381.95, 1349.2);
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('70-  2- 5', 629.2, 608.6);
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('70-  2- 7', 824.5, 799.1);
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('70-  7- 4', 1021.1, 980.7);
INSERT OR IGNORE INTO cljg (clbh, clscj, clbxj) VALUES ('70-  8-16', 103.98, 97.22);
-- ===== end of the haul and rebar block =====

-- ==== Chapter rules and coefficient dialogs: fill materials and crawler cranes ====
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5-  1- 1', 18, 16.5);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5-  3- 1', 24, 22);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5-  6- 1', 62, 58);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5- 18- 1', 55, 51);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 5-117- 1', 58, 54);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 7- 29- 1', 1.2, 1.1);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES (' 7- 37- 1', 8.5, 8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('24- 37- 1', 1.9, 1.8);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('15- 32- 2', 5.6, 5.3);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 2', 771.9, 750.62);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 3', 843.5, 820.87);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 4', 1060.87, 1034.16);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 5', 1182.52, 1153.53);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 6', 1420.98, 1387.52);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 7', 1658.11, 1620.21);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 8', 1890.28, 1848.03);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3- 9', 2380.76, 2329.3);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3-10', 3520.68, 3447.86);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3-11', 3890.33, 3810.58);
INSERT INTO cljg (clbh, clscj, clbxj) VALUES ('70-  3-12', 5650.17, 5537.42);
-- ==== end of the chapter rules block ====

COMMIT;

-- The layout version (filelayout) the file and every copy of it carries.
PRAGMA user_version = 1;
