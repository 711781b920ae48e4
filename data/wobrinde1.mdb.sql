-- Hydraulic quota book (wobrinde1.mdb), read only.
-- DEMO CONTENT: a handful of invented quotas per chapter, written so that the
-- entry rules, brackets, mixes and percentage lines have something to act on.
-- The real book is published data; replace this source to load it.

BEGIN;

-- The tables every quota book shares.
.read schema/quotabook.sql

-- Sub-item headings of the sections, listed in stored order. The work
-- content is read as the second column, so it stands at position 1; its name
-- is free and gcnr (工程内容) is used.
CREATE TABLE desm (
  zjh TEXT,                                  -- chapter + section, e.g. 0101
  gcnr TEXT,                                 -- 1: work content (read by position)
  debh TEXT,                                 -- sub-item number, no leading zeros
  demc TEXT                                  -- heading shown in the list
);

-- Condition-query tree, one row per node, read in ascending xh.
CREATE TABLE tjcx (
  dm INTEGER DEFAULT 0,                      -- 0: node code used in the node keys (read by position)
  xh INTEGER DEFAULT 0,                      -- tree order 1..n
  level INTEGER DEFAULT 0,                   -- depth 1..8
  mc TEXT,                                   -- caption
  deh1 INTEGER DEFAULT 0,                    -- first quota of the node, 0: grouping node
  deh2 INTEGER DEFAULT 0                     -- last quota of the node
);

-- Channel maintenance fee rates, read in stored order.
CREATE TABLE hyf (
  cjbh TEXT,                                 -- ship/machine code
  je REAL DEFAULT 0,                         -- fee in yuan per unit of consumption
  xs REAL DEFAULT 0                          -- Pearl River factor
);

-- Demo quotas
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1001, '1', '0101', '人工挖运土方 一、二类土', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1117, '2', '0101', '挖掘机挖土 三类土', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1210, '3', '0101', '铲运机铲运土 运距200m', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1292, '1', '0103', '自航驳运泥 运距1km', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1458, '1', '0102', '碎石垫层 厚2cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2001, '1', '0201', '打钢筋混凝土方桩 桩长12m以内', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2314, '2', '0201', '接桩 焊接', '个', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2500, '1', '0202', '冲击钻孔 孔径1m以内', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3017, '1', '0301', '钢筋混凝土板预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3049, '2', '0301', '钢筋混凝土梁预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3533, '1', '0303', '重力式方块安装', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3536, '1', '0304', '非预应力钢筋加工', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4001, '1', '0401', '陆上现浇混凝土 基础', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4181, '1', '0403', '水下混凝土 导管浇筑', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5029, '1', '0501', '钢构件制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5042, '1', '0502', '钢构件安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6021, '1', '0601', '铁件制作安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6124, '1', '0602', '碎石垫层 压实厚度20cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6144, '1', '0603', '砂浆锚杆', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6165, '1', '0604', '编织袋装土 运距100m', 'm3', 100);

-- Consumptions: unlisted columns keep their default 0
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1001, 26.5, 0.5, 0.45, 5);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1117, 6.2, 0.38, 0.12, 0.3, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (1210, 3.5, 0.26, 0.18, 0.2, 0.05, 2, 4);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1292, 12, 0.95, 1.2, 0.48, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1458, 8, 2.1, 0.2, 0.4);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (2001, 15.2, 10.1, 0.05, 0.3, 0.52, 3);
INSERT INTO de (de, de1, de2, de3) VALUES (2314, 1, 15, 0.04);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (2500, 30, 120, 1.2, 150, 5);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3017, 20, 10.15, 340, 1.5, 0.5, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3049, 22, 10.15, 340, 1.5, 0.5, 0.35, 0.2, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (3533, 3, 0.02, 0.05, 0.1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3536, 8.91, 1.025, 45, 30, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (4001, 16.4, 10.2, 340, 2, 1, 0.55, 0.3, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (4181, 12, 10.5, 340, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (5029, 14, 1.06, 45, 0.4, 5);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (5042, 9.5, 1, 2, 0.6, 0.15, 4);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6021, 25, 0.2, 0.05, 0.2, 1050, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (6124, 12, 22.4, 2, 1, 1, 0.1, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6144, 10, 0.35, 0.12, 1.05, 0.1, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6165, 6, 20, 0.2, 0.3, 0.12, 2);

-- Codes and names: unlisted columns stay Null (the lines end there)
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1001, '50-  1- 1', '人工', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1117, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70-  1- 8', '推土机', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (1210, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1292, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '24- 41- 1', '水', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1458, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '70-  1- 8', '推土机', '24- 41- 1', '水');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (2001, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  7- 3', '拖轮', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (2314, '50-  1- 1', '人工', ' 1- 40- 1', '铁件', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (2500, '50-  1- 1', '人工', '13-167- 7', '柴油', '70-  3- 1', '履带式起重机', '27- 55- 1', '牙轮钻头摊销费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3017, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '27- 46- 1', '其他材料费', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3049, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (3533, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '60-  7- 5', '拖轮', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3536, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (4001, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  5-21', '混凝土搅拌机', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (4181, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (5029, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (5042, '50-  1- 1', '人工', ' 1- 60- 1', '钢构件', '27- 46- 1', '其他材料费', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6021, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 4-  1- 4', '水泥', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (6124, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6144, '50-  1- 1', '人工', '26- 38- 3', '水泥砂浆', '26- 38-11', '水泥砂浆', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6165, '50-  1- 1', '人工', ' 3- 75- 1', '木柴', '24- 41- 1', '水', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');

-- Section headings
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0101', '挖土、装土、运土、卸土、平整。', '1', '人工挖运土方');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0101', '挖土、装车、清理机下余土。', '2', '挖掘机挖土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0101', '铲土、运土、卸土、空回、整理。', '3', '铲运机铲运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0102', '运料、铺设、压实、找平。', '1', '碎石垫层');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0103', '装泥、运泥、抛泥、空回。', '1', '自航驳运泥');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0201', '移船、吊桩、定位、打桩、送桩。', '1', '打钢筋混凝土方桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0201', NULL, '2', '接桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0202', '护筒埋设、钻孔、出渣、清孔。', '1', '冲击钻孔');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0301', '模板制作安拆、混凝土拌和浇筑养护。', '1', '钢筋混凝土板预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0301', '模板制作安拆、混凝土拌和浇筑养护。', '2', '钢筋混凝土梁预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0303', '起吊、运输、安装、校正。', '1', '重力式方块安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0304', '除锈、调直、切断、弯曲、绑扎。', '1', '钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0401', '混凝土拌和、运输、浇筑、振捣、养护。', '1', '陆上现浇混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0403', '导管安拆、混凝土浇筑。', '1', '水下混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0501', '放样、下料、加工、焊接、成品堆放。', '1', '钢构件制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0502', '起吊、就位、校正、焊接。', '1', '钢构件安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0601', '制作、除锈、安装。', '1', '铁件制作安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0602', '运料、摊铺、压实。', '1', '碎石垫层');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0603', '钻孔、灌浆、安装锚杆。', '1', '砂浆锚杆');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0604', '装袋、封口、运输、堆砌。', '1', '编织袋装土');

-- Condition tree: keys a11b, a11b1, a11b2, a12b, a13b, a13b1, a13b2, a14b, a14b1, a14b2
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 1, 1, '土石方工程', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 2, 2, '陆上开挖及铺填', 1001, 1458);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 3, 2, '水下挖泥', 1292, 1292);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 4, 1, '基础工程', 2001, 2500);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (3, 5, 1, '混凝土及钢筋混凝土工程', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 6, 2, '构件预制安装', 3017, 3536);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 7, 2, '现浇混凝土', 4001, 4181);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (4, 8, 1, '钢结构及其他工程', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 9, 2, '钢结构', 5029, 5042);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 10, 2, '其他工程', 6021, 6165);

-- Haul rules: whole steps for 1292-1317 and 6165-6166 (YJ_step = base), steps
-- with two decimals for 5042-5050 (YJ_step 0)
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1292, 1317, 1, 1, 'km', 2, 0.12, 4, 0.06, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (5042, 5050, 1, 1, 'km', 4, 0.02, 5, 0.01, 0, 0, 0, 0, 0);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (6165, 6166, 100, 50, 'm', 1, 0.3, 5, 0.01, 0, 0, 0, 0, 100);

-- Rebar rules: see the block of the chapter rules below.

-- Offshore machine rules: every machine of chapter 1; listed machines of
-- chapters 3 and 4
INSERT INTO whjx (debh1, debh2, jx1, jx2, jx3, jx4, jx5, jx6, jx7) VALUES (1001, 1999, '1000', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO whjx (debh1, debh2, jx1, jx2, jx3, jx4, jx5, jx6, jx7) VALUES (3001, 3999, '70-  3- 1', NULL, '70-  5-21', NULL, NULL, NULL, NULL);
INSERT INTO whjx (debh1, debh2, jx1, jx2, jx3, jx4, jx5, jx6, jx7) VALUES (4001, 4999, '70-  5-21', NULL, '70-  2- 3', NULL, NULL, NULL, NULL);

-- Channel maintenance fee rates
INSERT INTO hyf (cjbh, je, xs) VALUES ('60-  6- 7', 0.6, 0.8);
INSERT INTO hyf (cjbh, je, xs) VALUES ('60-  7- 3', 0.85, 0.8);
INSERT INTO hyf (cjbh, je, xs) VALUES ('60-  7- 5', 1.05, 0.8);

-- ===== Haul and rebar rules: demo quotas, rule rows =====
-- Quotas the haul, towing, water/land haul and rebar rules act on. The
-- quotas both these rules and the chapter rules reach (1007, 3150, 3177,
-- 3321, 3336, 3361, 3465, 3527, 3532, 3537-3539), the haul rules of
-- 1007-1009, 3177-3284 and 3321-3335, the transfer hauls and every rebar
-- rule are in the chapter rules block.
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3020, '20', '0304', '板用钢筋', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3328, '28', '0306', '构件拖运 沉箱', '座', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3329, '29', '0306', '构件拖运 60t', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3330, '30', '0306', '构件拖运 100t', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3331, '31', '0306', '构件拖运 150t', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3332, '32', '0306', '构件拖运 大型', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3365, '65', '0311', '预应力钢筋混凝土梁预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3403, '3', '0308', '方块出运', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3413, '13', '0308', '方块出运 往返', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3419, '19', '0308', '方块出运 其他', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3466, '66', '0309', '构件浮运安装', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3467, '67', '0309', '构件浮运安装', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3526, '26', '0310', '块石水陆联运 自卸', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3530, '30', '0310', '砂石水陆联运', 'm3', 100);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (3020, 8.91, 1.046, 5.08, 313);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (3328, 12, 9, 8, 5, 0.1, 6, 1.5, 25, 20);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3329, 1, 0.81, 0.6, 0.5, 0.01, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3330, 1.25, 1.013, 0.75, 0.625, 0.013, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3331, 1.5, 1.215, 0.9, 0.75, 0.015, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3332, 1.75, 1.417, 1.05, 0.875, 0.018, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3365, 24, 10.15, 340, 1.5, 0.5, 0.35, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3403, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3413, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3419, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3466, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (3467, 5, 0.02, 0.3, 0.2, 0.25, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3526, 6, 0.01, 1.2, 0.35, 0.3, 0.9, 0.4, 0.7);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10) VALUES (3530, 4.2, 0.01, 0.8, 0.25, 0.22, 0.7, 0.3, 0.1, 0.6, 2);
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (3020, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '27- 46- 1', '其他材料费', '70- 11- 1', '其他机械使用费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (3328, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '24- 41- 4', '淡水', ' 3- 22- 1', '垫板', '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3329, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3330, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3331, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3332, '50-  1- 2', '船员', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3365, '50-  1- 1', '人工', '26- 12- 1', '普通半干硬性碎石砼（预制）', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3403, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3413, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3419, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3466, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (3467, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3526, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '50-  1- 2', '船员', '24- 41- 4', '淡水', '70-  2- 5', '载重汽车');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10) VALUES (3530, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '50-  1- 2', '船员', '24- 41- 4', '淡水', '70-  3- 1', '履带式起重机', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');

-- Haul rules of the towing quotas (whole steps, base 1 km); 3131-3169 haul
-- by transfer (table dy), so their row carries no pairs
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3131, 3169, 1, 1, 'km', 0, 0, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3361, 3364, 1, 1, 'km', 4, 0.08, 5, 0.06, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3403, 3424, 1, 1, 'km', 4, 0.05, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3465, 3469, 1, 1, 'km', 4, 0.06, 0, 0, 0, 0, 0, 0, 1);

-- ===== end of the haul and rebar block =====
-- Finder rows: more quotas under the headings the page and condition queries
-- open. 3052 is stored before 3051, so a listing in stored order and one
-- ascending by number differ; 4013's sub-item number carries a blank that
-- the page query trims. Heading 12 of section 0401 shows a two-digit number.
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3052, '2', '0301', '钢筋混凝土梁预制 T形梁', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3051, '2', '0301', '钢筋混凝土梁预制 矩形梁', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4013, ' 12', '0401', '陆上现浇混凝土 墩台 高5m以上', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4012, '12', '0401', '陆上现浇混凝土 墩台 高5m以内', 'm3', 10);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3052, 23.5, 10.15, 340, 1.5, 0.5, 0.35, 0.22, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3051, 21, 10.15, 340, 1.5, 0.5, 0.35, 0.18, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (4013, 19.6, 10.2, 2, 3);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (4012, 17.8, 10.2, 2, 3);
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3052, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3051, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (4013, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (4012, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0401', '模板安拆、混凝土浇筑、养护。', '12', '陆上现浇混凝土墩台');

-- Condition tree, second top node: three levels deep (keys a15b, a15b1,
-- a15b11, a15b2); the level-3 node covers 3051-3060.
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (5, 11, 1, '按构件分类', 0, 0);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 12, 2, '预制构件', 3017, 3049);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (1, 13, 3, '钢筋混凝土梁', 3051, 3060);
INSERT INTO tjcx (dm, xh, level, mc, deh1, deh2) VALUES (2, 14, 2, '现浇墩台', 4012, 4013);

-- ==== Chapter rules and coefficient dialogs ====
-- Quotas in every number range the chapter rules dispatch on (a question, an
-- input box or a coefficient dialog), with the lines each rule reaches, and
-- the rule rows the dialogs read: haul rules (yj), rebar rules (gjtab) with
-- their rebar quotas 3534-3542, transfer hauls (dy). Quota 3528 keeps no haul
-- rule and 1001 none either: they stand for quotas without one. Quota 3532
-- has the 41 lines its entry rule reaches; the lines that rule copies carry
-- the codes its table adjustment looks for, and line 11 of 3527 is the lorry
-- of its land haul. The prestressed beams 3365-3367 and the caissons by
-- member volume (3336-3342) have rebar rules of their own; the first
-- matching gjtab row wins, so the ranges do not overlap.
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1007, '1', '0111', '人工挖运土方 运距20m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1013, '2', '0111', '人力挖岸坡土方 一、二类土 土厚>0.5m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1026, '3', '0111', '人工装车 运距100m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1129, '1', '0112', '挖掘机挖土自卸汽车运土 运距1km', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1214, '2', '0112', '铲运机铲运土 运距200m 三类土', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1218, '3', '0112', '铲运机铲运土 运距200m 四类土', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1222, '1', '0113', '推土机推土 推距30m', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1231, '2', '0113', '推土机推填 推距30m', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1235, '3', '0113', '自卸汽车运土 运距1km', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1251, '1', '0114', '压路机碾压 8遍', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1255, '2', '0114', '振动碾碾压 8遍', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1259, '3', '0114', '分层压实 厚15cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1261, '4', '0114', '分层压实 厚15cm 砂', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1263, '5', '0114', '分层压实 厚15cm 碎石', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1272, '1', '0115', '装载机装土 运距100m', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1280, '2', '0115', '陆上回填 砂', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1284, '3', '0115', '陆上填筑 运距50m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1285, '4', '0115', '编织袋装土 运距50m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1287, '5', '0115', '人力运土 运距50m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1290, '1', '0116', '挖泥船挖泥 运距1km', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1304, '2', '0116', '泥驳运泥 抛泥', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1305, '3', '0116', '自航驳运泥 运距2km', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1319, '4', '0116', '吹泥船吹泥 排距100m', 'm3', 1000);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1360, '1', '0117', '强夯 每点夯8次', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1372, '2', '0117', '抛石 运距1km', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1382, '3', '0117', '强夯 每点夯8次 满夯', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1387, '4', '0117', '抛填砂 运距1km', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1417, '1', '0118', '水下抛填 运距1km', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1419, '2', '0118', '水下抛石 水深15m以内', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1422, '3', '0118', '水下整平 水深15m以内', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1428, '4', '0118', '水下夯实 水深15m以内', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2002, '1', '0211', '打钢筋混凝土方桩 桩长12m以内 二类土', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2003, '2', '0211', '打钢筋混凝土方桩 桩长12m以内 三类土', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2150, '3', '0211', '打钢管桩 桩长30m以内', 't', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2311, '1', '0212', '打大管桩 一级土', '根', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2312, '2', '0212', '打大管桩 二级土', '根', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2313, '3', '0212', '打大管桩 三级土', '根', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2320, '1', '0213', '陆上打预制方桩 一级土', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2321, '2', '0213', '陆上打预制方桩 二级土', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2391, '3', '0213', '陆上打钢板桩 二级土', 't', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2460, '4', '0213', '陆上打钢管桩 一级土', 't', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2461, '5', '0213', '陆上打钢管桩 二级土', 't', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2488, '1', '0214', '拔钢板桩', 't', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2495, '2', '0214', '灌注桩混凝土', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2588, '1', '0215', '地下连续墙 钢筋笼', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2589, '2', '0215', '水下混凝土灌注 钢护筒', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2596, '1', '0216', '地下连续墙混凝土 墙厚0.6m', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2599, '2', '0216', '素混凝土导墙', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2600, '3', '0216', '地下连续墙钢筋网片制作安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2603, '1', '0217', '堆载预压 堆高2m', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2605, '2', '0217', '堆载预压 堆高3m', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2611, '1', '0218', '真空预压 抽真空3个月', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2615, '1', '0219', '强夯 夯击能1000kN·m', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2635, '2', '0219', '强夯 夯击能3000kN·m', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (2645, '3', '0219', '换填 砂', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3045, '1', '0311', '预应力钢筋混凝土梁预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3131, '2', '0311', '钢筋混凝土桩帽预制', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3150, '3', '0311', '钢筋混凝土构件预制 倒运', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3177, '1', '0312', '构件陆上运输 运距1km', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3285, '2', '0312', '构件水上运输 运距1km', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3321, '3', '0312', '方驳拖运构件 运距1km', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3336, '1', '0313', '沉箱预制 单件500t以内', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3341, '2', '0313', '沉箱预制 单件1000t以内', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3524, '1', '0314', '构件水陆联运 水运', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3527, '2', '0314', '构件水陆联运 陆运', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3532, '3', '0314', '沉箱出运 运距30km', '座', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3534, '1', '0315', '钢筋加工 Ⅰ级', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3537, '2', '0315', '非预应力钢筋加工 预应力构件', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3538, '3', '0315', '非预应力钢筋加工 大型构件', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3539, '4', '0315', '预应力钢筋加工', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3540, '5', '0315', '水上钢筋加工安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3541, '6', '0315', '钢筋加工 吊环', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3542, '7', '0315', '钢筋加工 冷拉', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4080, '1', '0411', '水上现浇混凝土 墩台', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4178, '2', '0411', '现浇混凝土 胸墙', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5001, '1', '0511', '钢管桩制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5005, '2', '0511', '钢闸门制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5008, '3', '0511', '钢构件运输 运距1km', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5011, '1', '0512', '钢护筒制作运输', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5012, '2', '0512', '钢管柱制作运输', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5031, '1', '0513', '钢栏杆制作安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5018, '1', '0514', '钢引桥制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5022, '2', '0514', '钢引桥运输 运距1km', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5026, '3', '0514', '钢撑杆制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5030, '1', '0515', '钢爬梯制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5033, '2', '0515', '钢平台制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5035, '3', '0515', '钢系船柱制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5038, '4', '0515', '钢构件驳运 运距1km', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5040, '1', '0516', '钢护舷框制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5045, '2', '0516', '钢构件汽车运输 运距1km', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5054, '3', '0516', '钢盖板制作', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3361, '1', '0316', '构件拖运 往返', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (3465, '2', '0316', '构件按重量拖运', '件', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6030, '3', '0611', '预埋铁件制作安装', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6025, '1', '0611', '铁件制作安装 运距1km', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6102, '2', '0611', '块石运输 运距100m', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6126, '1', '0612', '碎石垫层 压实厚度10cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6128, '2', '0612', '砂垫层 压实厚度10cm', 'm2', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6145, '1', '0613', '环氧砂浆锚杆', 't', 1);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (6148, '2', '0613', '钢结构防腐涂料', 'm2', 100);
INSERT INTO de (de, de1, de2, de3) VALUES (1007, 28.6, 0.4, 2);
INSERT INTO de (de, de1, de2, de3) VALUES (1013, 10, 0.3, 1.5);
INSERT INTO de (de, de1, de2, de3) VALUES (1026, 12.4, 0.85, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1129, 5.2, 1.6, 9.4, 0.5, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (1214, 6.5, 0.32, 0.12, 0.2, 1.8, 2, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (1218, 6.5, 0.32, 0.12, 0.2, 1.8, 2, 3);
INSERT INTO de (de, de1, de2, de3) VALUES (1222, 4.8, 2.35, 2);
INSERT INTO de (de, de1, de2, de3) VALUES (1231, 3.6, 1.92, 2);
INSERT INTO de (de, de1, de2, de3) VALUES (1235, 2, 8.6, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (1251, 3.2, 0.8, 12, 0.5, 1, 3, 1.5, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (1255, 3.6, 0.9, 15, 0.6, 1, 3, 1.5, 0.35);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11) VALUES (1259, 20, 16.5, 300, 5, 1, 2, 9.5, 0.3, 1, 2, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11) VALUES (1261, 21, 16.8, 10, 320, 1, 2, 9.5, 0.3, 1, 2, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11) VALUES (1263, 24, 18, 10, 5, 8, 20, 18, 0.3, 1, 2, 2);
INSERT INTO de (de, de1, de2, de3) VALUES (1272, 3, 1.1, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1280, 8.5, 118, 0.42, 1);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1284, 14, 118, 0.6, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1285, 32, 118, 0.02, 0.6, 1);
INSERT INTO de (de, de1, de2) VALUES (1287, 16, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1290, 4, 0.95, 0.6, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1304, 3, 0.8, 0.2, 0.5, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1305, 3.5, 0.9, 0.2, 0.55, 2);
INSERT INTO de (de, de1, de2, de3) VALUES (1319, 3.2, 0.6, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1360, 5.4, 1.3, 0.4, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1372, 6, 102, 0.3, 1);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1382, 6.1, 1.45, 0.45, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1387, 4, 108, 0.25, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1417, 5.5, 110, 0.32, 0.12, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (1419, 6.2, 104, 0.2, 0.5, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20) VALUES (1422, 9, 8, 0.2, 1.2, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12) VALUES (1428, 7.5, 3, 1.4, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22) VALUES (2002, 15.2, 10.1, 0.05, 0.3, 0.52, 0.4, 0.2, 3, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22) VALUES (2003, 16.72, 11.11, 0.055, 0.33, 0.572, 0.44, 0.22, 3.3, 0.165, 0.55, 0.935, 0.275, 0.66, 1.045, 0.385, 0.77, 0.11, 0.495, 0.88, 0.22, 0.605, 0.99);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23) VALUES (2150, 9, 10.05, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26) VALUES (2311, 18, 10.1, 0.06, 0.5, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26) VALUES (2312, 18.9, 10.605, 0.063, 0.525, 0.42, 0.788, 0.158, 0.525, 0.892, 0.263, 0.63, 0.997, 0.367, 0.735, 0.105, 0.473, 0.84, 0.21, 0.578, 0.945, 0.315, 0.683, 0.053, 0.42, 0.788, 0.158);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26) VALUES (2313, 20.16, 11.312, 0.067, 0.56, 0.448, 0.84, 0.168, 0.56, 0.952, 0.28, 0.672, 1.064, 0.392, 0.784, 0.112, 0.504, 0.896, 0.224, 0.616, 1.008, 0.336, 0.728, 0.056, 0.448, 0.84, 0.168);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (2320, 12, 10.1, 0.04, 0.4, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (2321, 12.96, 10.908, 0.043, 0.432, 0.486, 0.864, 0.216, 0.594, 0.972, 0.324, 0.702, 0.054, 0.432, 0.81);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17) VALUES (2391, 10, 10.02, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19) VALUES (2460, 11, 10.02, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19) VALUES (2461, 12, 10.02, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (2488, 6, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (2495, 9.2, 11.5, 11.5, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15) VALUES (2588, 8, 10.6, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15) VALUES (2589, 8.4, 11.8, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13) VALUES (2596, 10, 11.6, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13) VALUES (2599, 12, 10.3, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13) VALUES (2600, 9.5, 1.02, 3.5, 95, 2, 0.3, 0.2, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (2603, 6, 40, 1.2, 0.4, 1, 0.35, 2, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (2605, 6, 40, 1.2, 0.4, 1, 0.35, 2, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (2611, 12, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (2615, 3.1, 0.5, 1.2, 0.6);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (2635, 4.2, 0.6, 2.1, 0.8);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (2645, 7.5, 122, 0.5, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3045, 22, 10.15, 10.15, 1.5, 0.5, 0.35, 2, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3131, 22, 10.15, 10.15, 1.5, 0.5, 0.35, 2, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (3150, 22, 10.15, 10.15, 1.5, 0.5, 0.35, 2, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (3177, 1.5, 0.4, 0.2, 1);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (3285, 1.2, 0.25, 0.12, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (3321, 1.5, 0.3, 0.15, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (3336, 30, 10.2, 10.2, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (3341, 30, 10.2, 10.2, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11) VALUES (3524, 1.1, 0.1, 0.2, 0.3, 0.12, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14) VALUES (3527, 1.1, 0.1, 0.2, 0.3, 0.12, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26, de27, de28, de29, de30, de31, de32, de33, de34, de35, de36, de37, de38, de39, de40, de41) VALUES (3532, 40, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3534, 9.5, 1.02, 46, 32, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3537, 9.2, 1.025, 44, 4.5, 30, 1.2, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3538, 9.8, 1.025, 48, 34, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (3539, 14.6, 1.06, 52, 6.5, 40, 1.5, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12) VALUES (3540, 10.53, 1.02, 45, 4, 30, 1.1, 0.02, 0.05, 0.03, 0.08, 2, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3541, 11, 1.03, 50, 33, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (3542, 10.2, 1.04, 49, 31, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8) VALUES (4080, 18.2, 10.2, 10.2, 2, 1, 0.55, 0.3, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (4178, 17.5, 10.2, 10.2, 2, 1, 0.55, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26, de27, de28, de29, de30, de31, de32) VALUES (5001, 14, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 40.5, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26, de27, de28, de29, de30, de31, de32) VALUES (5005, 14, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 40.5, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (5008, 1.2, 0.2, 0.1, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17) VALUES (5011, 12, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18) VALUES (5012, 13, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20) VALUES (5031, 20, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 45.0, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26, de27, de28, de29, de30, de31, de32, de33) VALUES (5018, 16, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 42.0, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (5022, 1.5, 0.25, 0.12, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26) VALUES (5026, 16, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 42.0, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20) VALUES (5030, 16, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 42.0, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26, de27) VALUES (5033, 16, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 42.0, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 0.5, 0.85);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22, de23, de24, de25, de26) VALUES (5035, 16, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 42.0, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (5038, 1.2, 0.2, 0.1, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22) VALUES (5040, 16, 0.75, 0.15, 0.5, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2, 0.55, 42.0, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (5045, 1.1, 0.3, 0.1, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17, de18, de19, de20, de21, de22) VALUES (5054, 16, 0.8, 0.2, 0.55, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75, 0.15, 42.0, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7, 0.1, 0.45, 0.8, 0.2);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (3361, 1.4, 0.3, 0.15, 0.85, 0.25, 0.6, 0.95, 0.35, 0.7);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9) VALUES (3465, 2.2, 0.5, 0.25, 0.9, 0.3, 0.65, 0.05, 0.4, 0.75);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6030, 22, 0.18, 0.05, 0.2, 1040, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (6025, 25, 0.2, 0.05, 0.2, 1050, 0.2, 3);
INSERT INTO de (de, de1, de2, de3) VALUES (6102, 8, 0.6, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (6126, 10, 13, 2, 1, 1, 0.1, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7) VALUES (6128, 10, 13, 2, 1, 1, 0.1, 0.3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6) VALUES (6145, 10, 0.35, 0.12, 1.05, 0.1, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (6148, 0.5, 1.2, 3, 2);
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1007, '50-  1- 1', '人工', '24- 41- 1', '水', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1013, '50-  1- 1', '人工', '24- 41- 1', '水', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1026, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1129, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (1214, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70-  1- 8', '推土机', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (1218, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70-  1- 8', '推土机', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1222, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1231, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1235, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (1251, '50-  1- 1', '人工', '70-  1- 8', '推土机', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费', '24- 53- 1', '电', '13-  8- 1', '汽油', '70-  1- 2', '单斗挖掘机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (1255, '50-  1- 1', '人工', '70-  1- 8', '推土机', '24- 41- 1', '水', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费', '24- 53- 1', '电', '13-  8- 1', '汽油', '70-  1- 2', '单斗挖掘机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11) VALUES (1259, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '24- 53- 1', '电', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车', '13-  8- 1', '汽油', ' 3- 75- 1', '木柴', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11) VALUES (1261, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '24- 53- 1', '电', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车', '13-  8- 1', '汽油', ' 3- 75- 1', '木柴', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11) VALUES (1263, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '24- 53- 1', '电', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车', '13-  8- 1', '汽油', ' 3- 75- 1', '木柴', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1272, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1280, '50-  1- 1', '人工', ' 5-  6- 1', '砂', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1284, '50-  1- 1', '人工', ' 5-  1- 1', '土', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1285, '50-  1- 1', '人工', ' 5-  1- 1', '土', ' 3- 22- 1', '垫板', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2) VALUES (1287, '50-  1- 1', '人工', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1290, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1304, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '24- 41- 1', '水', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1305, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '24- 41- 1', '水', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (1319, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1360, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1372, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1382, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1387, '50-  1- 1', '人工', ' 5-  6- 1', '砂', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1417, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (1419, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '24- 41- 1', '水', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20) VALUES (1422, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '24- 41- 1', '水', '60-  6- 7', '自航驳', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12) VALUES (1428, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '60-  6- 7', '自航驳', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22) VALUES (2002, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  7- 3', '拖轮', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '24- 41- 1', '水', '70- 11-35', '其他机械费', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22) VALUES (2003, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  7- 3', '拖轮', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '24- 41- 1', '水', '70- 11-35', '其他机械费', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23) VALUES (2150, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26) VALUES (2311, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  6- 7', '自航驳', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26) VALUES (2312, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  6- 7', '自航驳', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26) VALUES (2313, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '60-  6- 7', '自航驳', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (2320, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (2321, '50-  1- 1', '人工', ' 9- 10- 1', '预制钢筋混凝土方桩', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17) VALUES (2391, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19) VALUES (2460, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19) VALUES (2461, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (2488, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (2495, '50-  1- 1', '人工', '26-  9- 1', '水下灌注碎石砼', '27- 52- 1', '混凝土拌和及运输费', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15) VALUES (2588, '50-  1- 1', '人工', '26-  9- 1', '水下灌注碎石砼', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15) VALUES (2589, '50-  1- 1', '人工', '26-  9- 1', '水下灌注碎石砼', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13) VALUES (2596, '50-  1- 1', '人工', '26-  9- 1', '水下灌注碎石砼', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13) VALUES (2599, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13) VALUES (2600, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 1- 40- 1', '铁件', '24- 53- 1', '电', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', '70-  3- 1', '履带式起重机', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (2603, '50-  1- 1', '人工', ' 5-  3- 1', '山皮土', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '24- 41- 1', '水', '70-  1- 2', '单斗挖掘机', '70- 11-35', '其他机械费', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (2605, '50-  1- 1', '人工', ' 5-  3- 1', '山皮土', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '24- 41- 1', '水', '70-  1- 2', '单斗挖掘机', '70- 11-35', '其他机械费', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (2611, '50-  1- 1', '人工', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (2615, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (2635, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (2645, '50-  1- 1', '人工', ' 5-  6- 1', '砂', '70-  1- 8', '推土机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3045, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3131, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (3150, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (3177, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (3285, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (3321, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (3336, '50-  1- 1', '人工', '26- 12- 1', '普通半干硬性碎石砼（预制）', '27- 52- 1', '混凝土拌和及运输费', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (3341, '50-  1- 1', '人工', '26- 12- 1', '普通半干硬性碎石砼（预制）', '27- 52- 1', '混凝土拌和及运输费', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11) VALUES (3524, '50-  1- 2', '船员', '24- 41- 1', '水', '24- 53- 1', '电', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14) VALUES (3527, '50-  1- 2', '船员', '24- 41- 1', '水', '24- 53- 1', '电', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', '70-  2- 7', '载重汽车', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26, bh27, mc27, bh28, mc28, bh29, mc29, bh30, mc30, bh31, mc31, bh32, mc32, bh33, mc33, bh34, mc34, bh35, mc35, bh36, mc36, bh37, mc37, bh38, mc38, bh39, mc39, bh40, mc40, bh41, mc41) VALUES (3532, '50-  1- 1', '人工', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', '60-  7-10', '拖轮', '60-  7- 9', '拖轮', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '60-  6- 7', '自航驳', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '60- 11-12', '方驳', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70-  3- 3', '履带式起重机', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', '70-  7- 4', '柴油发电机', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '70-  8-16', '交流电焊机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3534, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3537, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', ' 1- 40- 1', '铁件', '70- 11- 1', '其他机械使用费', '13-167- 7', '柴油', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3538, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (3539, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', ' 1- 40- 1', '铁件', '70- 11- 1', '其他机械使用费', '13-167- 7', '柴油', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12) VALUES (3540, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', ' 1- 40- 1', '铁件', '70- 11- 1', '其他机械使用费', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3541, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (3542, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '24- 53- 1', '电', '70- 11- 1', '其他机械使用费', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8) VALUES (4080, '50-  1- 1', '人工', '26-  1- 3', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  5-21', '混凝土搅拌机', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (4178, '50-  1- 1', '人工', '26-  1- 2', '普通半干硬性碎石砼', '27- 52- 1', '混凝土拌和及运输费', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  5-21', '混凝土搅拌机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26, bh27, mc27, bh28, mc28, bh29, mc29, bh30, mc30, bh31, mc31, bh32, mc32) VALUES (5001, '50-  1- 1', '人工', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26, bh27, mc27, bh28, mc28, bh29, mc29, bh30, mc30, bh31, mc31, bh32, mc32) VALUES (5005, '50-  1- 1', '人工', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (5008, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17) VALUES (5011, '50-  1- 1', '人工', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18) VALUES (5012, '50-  1- 1', '人工', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20) VALUES (5031, '50-  1- 1', '人工', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26, bh27, mc27, bh28, mc28, bh29, mc29, bh30, mc30, bh31, mc31, bh32, mc32, bh33, mc33) VALUES (5018, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (5022, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26) VALUES (5026, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20) VALUES (5030, '50-  1- 1', '人工', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26, bh27, mc27) VALUES (5033, '50-  1- 1', '人工', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22, bh23, mc23, bh24, mc24, bh25, mc25, bh26, mc26) VALUES (5035, '50-  1- 1', '人工', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (5038, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22) VALUES (5040, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (5045, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70-  3- 1', '履带式起重机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17, bh18, mc18, bh19, mc19, bh20, mc20, bh21, mc21, bh22, mc22) VALUES (5054, '50-  1- 1', '人工', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥', ' 5-  9- 5', '中砂', ' 5- 49-30', '碎石', '13-167- 7', '柴油', ' 3- 22- 1', '垫板', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '70-  1- 8', '推土机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '70-  3- 1', '履带式起重机', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (3361, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9) VALUES (3465, '50-  1- 2', '船员', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '24- 41- 1', '水', '13-  8- 1', '汽油', '24- 53- 1', '电', ' 3- 75- 1', '木柴', ' 1- 40- 1', '铁件', ' 4-  1- 4', '水泥');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6030, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 4-  1- 4', '水泥', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (6025, '50-  1- 1', '人工', ' 1-  5- 1', '钢筋', ' 4-  1- 4', '水泥', '70-  3- 1', '履带式起重机', ' 1- 40- 1', '铁件', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3) VALUES (6102, '50-  1- 1', '人工', '70-  2- 3', '载重汽车', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (6126, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7) VALUES (6128, '50-  1- 1', '人工', ' 5- 49-30', '碎石', ' 5-  9- 5', '中砂', '24- 41- 1', '水', '27- 46- 1', '其他材料费', '70-  1- 8', '推土机', '70-  2- 3', '载重汽车');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6) VALUES (6145, '50-  1- 1', '人工', '26- 38- 3', '水泥砂浆', '26- 38-11', '水泥砂浆', ' 1-  5- 1', '钢筋', '70-  2- 3', '载重汽车', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (6148, '50-  1- 1', '人工', ' 3- 75- 1', '木柴', '13-  8- 1', '汽油', '24- 53- 1', '电');

INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0111', NULL, '1', '人工挖运土方');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0111', NULL, '2', '人力挖岸坡土方');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0111', NULL, '3', '人工装车');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0112', NULL, '1', '挖掘机挖土自卸汽车运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0112', NULL, '2', '铲运机铲运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0112', NULL, '3', '铲运机铲运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0113', NULL, '1', '推土机推土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0113', NULL, '2', '推土机推填');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0113', NULL, '3', '自卸汽车运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0114', NULL, '1', '压路机碾压');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0114', NULL, '2', '振动碾碾压');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0114', NULL, '3', '分层压实');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0114', NULL, '4', '分层压实');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0114', NULL, '5', '分层压实');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0115', NULL, '1', '装载机装土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0115', NULL, '2', '陆上回填');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0115', NULL, '3', '陆上填筑');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0115', NULL, '4', '编织袋装土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0115', NULL, '5', '人力运土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0116', NULL, '1', '挖泥船挖泥');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0116', NULL, '2', '泥驳运泥');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0116', NULL, '3', '自航驳运泥');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0116', NULL, '4', '吹泥船吹泥');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0117', NULL, '1', '强夯');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0117', NULL, '2', '抛石');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0117', NULL, '3', '强夯');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0117', NULL, '4', '抛填砂');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0118', NULL, '1', '水下抛填');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0118', NULL, '2', '水下抛石');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0118', NULL, '3', '水下整平');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0118', NULL, '4', '水下夯实');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0211', NULL, '1', '打钢筋混凝土方桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0211', NULL, '2', '打钢筋混凝土方桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0211', NULL, '3', '打钢管桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0212', NULL, '1', '打大管桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0212', NULL, '2', '打大管桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0212', NULL, '3', '打大管桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0213', NULL, '1', '陆上打预制方桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0213', NULL, '2', '陆上打预制方桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0213', NULL, '3', '陆上打钢板桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0213', NULL, '4', '陆上打钢管桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0213', NULL, '5', '陆上打钢管桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0214', NULL, '1', '拔钢板桩');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0214', NULL, '2', '灌注桩混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0215', NULL, '1', '地下连续墙');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0215', NULL, '2', '水下混凝土灌注');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0216', NULL, '1', '地下连续墙混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0216', NULL, '2', '素混凝土导墙');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0216', NULL, '3', '地下连续墙钢筋网片制作安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0217', NULL, '1', '堆载预压');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0217', NULL, '2', '堆载预压');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0218', NULL, '1', '真空预压');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0219', NULL, '1', '强夯');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0219', NULL, '2', '强夯');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0219', NULL, '3', '换填');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0311', NULL, '1', '预应力钢筋混凝土梁预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0311', NULL, '2', '钢筋混凝土桩帽预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0311', NULL, '3', '钢筋混凝土构件预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0312', NULL, '1', '构件陆上运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0312', NULL, '2', '构件水上运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0312', NULL, '3', '方驳拖运构件');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0313', NULL, '1', '沉箱预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0313', NULL, '2', '沉箱预制');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0314', NULL, '1', '构件水陆联运');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0314', NULL, '2', '构件水陆联运');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0314', NULL, '3', '沉箱出运');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '1', '钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '2', '非预应力钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '3', '非预应力钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '4', '预应力钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '5', '水上钢筋加工安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '6', '钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0315', NULL, '7', '钢筋加工');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0411', NULL, '1', '水上现浇混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0411', NULL, '2', '现浇混凝土');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0511', NULL, '1', '钢管桩制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0511', NULL, '2', '钢闸门制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0511', NULL, '3', '钢构件运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0512', NULL, '1', '钢护筒制作运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0512', NULL, '2', '钢管柱制作运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0513', NULL, '1', '钢栏杆制作安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0514', NULL, '1', '钢引桥制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0514', NULL, '2', '钢引桥运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0514', NULL, '3', '钢撑杆制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0515', NULL, '1', '钢爬梯制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0515', NULL, '2', '钢平台制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0515', NULL, '3', '钢系船柱制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0515', NULL, '4', '钢构件驳运');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0516', NULL, '1', '钢护舷框制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0516', NULL, '2', '钢构件汽车运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0516', NULL, '3', '钢盖板制作');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0316', NULL, '1', '构件拖运');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0316', NULL, '2', '构件按重量拖运');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0611', NULL, '3', '预埋铁件制作安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0611', NULL, '1', '铁件制作安装');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0611', NULL, '2', '块石运输');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0612', NULL, '1', '碎石垫层');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0612', NULL, '2', '砂垫层');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0613', NULL, '1', '环氧砂浆锚杆');
INSERT INTO desm (zjh, gcnr, debh, demc) VALUES ('0613', NULL, '2', '钢结构防腐涂料');

INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1007, 1009, 20, 10, 'm', 1, 0.8, 0, 0, 0, 0, 0, 0, 20);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1012, 1015, 50, 10, 'm', 1, 1.2, 0, 0, 0, 0, 0, 0, 50);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1026, 1028, 100, 50, 'm', 1, 1.6, 2, 0.05, 0, 0, 0, 0, 100);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1129, 1209, 1, 1, 'km', 3, 0.92, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1235, 1247, 1, 1, 'km', 2, 0.75, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1272, 1273, 100, 50, 'm', 2, 0.12, 0, 0, 0, 0, 0, 0, 100);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1284, 1285, 50, 10, 'm', 1, 0.9, 4, 0.03, 0, 0, 0, 0, 50);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1287, 1289, 50, 10, 'm', 1, 1.1, 0, 0, 0, 0, 0, 0, 50);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1290, 1290, 1, 1, 'km', 2, 0.08, 3, 0.05, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1319, 1319, 100, 50, 'm', 2, 0.04, 0, 0, 0, 0, 0, 0, 100);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1372, 1372, 1, 1, 'km', 3, 0.03, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1387, 1389, 1, 1, 'km', 3, 0.025, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (1417, 1417, 1, 1, 'km', 4, 0.03, 5, 0.01, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (2001, 2313, 1, 1, 'km', 4, 0.02, 6, 0.015, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (2318, 2449, 1, 1, 'km', 4, 0.018, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (2603, 2610, 1, 1, 'km', 3, 0.12, 4, 0.04, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3177, 3284, 1, 1, 'km', 2, 0.05, 3, 0.02, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3285, 3313, 1, 1, 'km', 3, 0.02, 4, 0.01, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (3321, 3335, 1, 1, 'km', 3, 0.03, 4, 0.015, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (4080, 4177, 1, 1, 'km', 7, 0.012, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (5008, 5010, 1, 1, 'km', 2, 0.05, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (5022, 5025, 1, 1, 'km', 2, 0.06, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (5031, 5031, 1, 1, 'km', 2, 0.04, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (5038, 5038, 1, 1, 'km', 2, 0.05, 3, 0.02, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (6025, 6029, 1, 1, 'km', 6, 0.03, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, YJ_step) VALUES (6102, 6102, 100, 50, 'm', 2, 0.08, 0, 0, 0, 0, 0, 0, 100);
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3001, 3040, '0', '0', '3536', '0');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3041, 3048, '3539', '3537', '3536', '3538');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3049, 3130, '0', '0', '3536', '3538');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3131, 3169, '3539', '3537', '3536', '3538');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3170, 3176, '0', '0', '3536', '0');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3336, 3342, '0', '0', '3536', '3538');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3365, 3367, '3539', '3537', '3536', '0');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (3368, 3516, '0', '0', '3536', '0');
INSERT INTO gjtab (debh1, debh2, yyl, fyyl, fyyl2, fyyl3) VALUES (4001, 4180, '0', '0', '3540', '0');
INSERT INTO dy (de, bh1, sl1, bh2, sl2, bh3, sl3, bh4, sl4, slkm) VALUES (3131, '50-  1- 1', 0.6, '70-  3- 1', 0.05, '70-  2- 3', 0.08, '60-  7- 3', 0.02, 0.01);
INSERT INTO dy (de, bh1, sl1, bh2, sl2, bh3, sl3, bh4, sl4, slkm) VALUES (3150, '50-  1- 1', 0.8, '70-  3- 1', 0.06, '70-  2- 3', 0.1, '70-  2- 3', 0.05, 0.2);
-- ==== end of the chapter rules block ====

COMMIT;
